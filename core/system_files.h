// The system's part of file_io: opening a C stream, links, locks, the last error and a writeback hint, one unit per system.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "file_identity.h"

// posix/system_files.cpp and win32/system_files.cpp define these, and with them the system's
// functions and codes that file_io.h declares (LastSystemError, kErrorIsFolder, ..., RenameReplacing).
// The caller sets each stream's buffering. "A link" is a symbolic link on Linux and any reparse
// point (symbolic link, junction, mount point) on Windows.
namespace system_files {

// The system's own words for one of its codes, as UTF-8 (SystemReason adds the core's own codes).
std::string SystemText(int error);

// Sets the thread's last error to none, before a call whose failure LastSystemError reads.
void ClearLastError();

// For reading; others may read, write or remove the file meanwhile. Null with the last error set.
std::FILE* OpenForReading(const std::filesystem::path& path);
// For reading a regular file only: a folder fails with kErrorIsFolder, anything else that is no
// regular file with kNotRegularFileError, at once (a FIFO is not waited on). Null with error set.
std::FILE* OpenRegularForReading(const std::filesystem::path& path, int& error);
// The same, and a link at the name itself fails with kLinkInTheWayError instead of being followed.
std::FILE* OpenRegularForReadingNoLink(const std::filesystem::path& path, int& error);
// For appending to a regular file, created when missing; a link at the name, or a file that has
// another name as well (a hard link), fails with kLinkInTheWayError, anything else that is no regular file with kErrorIsFolder or
// kNotRegularFileError. Every write goes to the end. Null with error set.
std::FILE* OpenForAppendingNoLink(const std::filesystem::path& path, int& error);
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

// What stands at the path itself, a link not followed. 0 with holder set (nothing there is
// NameHolder::Nothing), or the system's code when it cannot say.
enum class NameHolder { Nothing, Folder, Link, Other };
int WhatStandsAt(const std::filesystem::path& path, NameHolder& holder);
// Makes the folder at path, which must not exist; a link or anything at the name fails with
// kErrorNameTaken. 0, or the system's code.
int MakeFolder(const std::filesystem::path& path);
// True when a folder's entry names a link (on Linux from what the listing said, without a call).
bool IsLink(const std::filesystem::directory_entry& entry);

// Opens the lock file at path, created when missing and never a link, and takes its lock at
// once or not at all: the system drops it when the handle closes or the process ends, however
// it ends. kErrorLockHeld when another handle holds it. A handle >= 0, or -1 with error set.
std::intptr_t TakeFileLock(const std::filesystem::path& path, int& error);
// Removes the lock file at path, if it is still the one the handle locked, then lets go of the lock.
// A run that dies leaves the file behind, unlocked: the next one takes it and removes it.
void ReleaseFileLock(const std::filesystem::path& path, std::intptr_t handle);

// Bits from the system's random source, for names that no one can guess.
std::uint64_t RandomBits();

// Asks the system to start writing size bytes of the file from offset to disk, where it can.
// Only a hint: it never fails and nothing waits for it.
void StartWriteback(std::FILE* file, unsigned long long offset, unsigned long long size);

}  // namespace system_files
