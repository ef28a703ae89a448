// The system's part of file_io: opening a C stream, the last error and a writeback hint, one unit per system.
#pragma once

#include <cstdio>
#include <filesystem>

#include "file_identity.h"

// posix/system_files.cpp and win32/system_files.cpp define these, and with them the system's
// functions and codes that file_io.h declares (SystemReason, LastSystemError, kErrorIsFolder, ...,
// RenameReplacing). The caller sets each stream's buffering.
namespace system_files {

// Sets the thread's last error to none, before a call whose failure LastSystemError reads.
void ClearLastError();

// For reading; others may read, write or remove the file meanwhile. Null with the last error set.
std::FILE* OpenForReading(const std::filesystem::path& path);
// For reading a regular file only: a folder fails with kErrorIsFolder, anything else that is no
// regular file with kNotRegularFileError, at once (a FIFO is not waited on). Null with error set.
std::FILE* OpenRegularForReading(const std::filesystem::path& path, int& error);
// For writing: creates the file, or empties it if it exists. Null with the last error set.
std::FILE* OpenForWriting(const std::filesystem::path& path);
// For writing a file that does not exist yet; a name taken by anything fails with kErrorNameTaken.
std::FILE* OpenNewForWriting(const std::filesystem::path& path);

// 0 when a folder stands at the path (links followed); else the system's code: nothing there, a
// file or anything else in its place, no access.
int FolderError(const std::filesystem::path& path);

// Which file an open stream reads, however its path was written: device and inode on Linux, volume
// serial number and file index on Windows. False when the system cannot say.
bool IdentityOf(std::FILE* file, FileIdentity& identity);

// Asks the system to start writing size bytes of the file from offset to disk, where it can.
// Only a hint: it never fails and nothing waits for it.
void StartWriteback(std::FILE* file, unsigned long long offset, unsigned long long size);

}  // namespace system_files
