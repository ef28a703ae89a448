// Files through the Windows API: CreateFileW from the UTF-8 name, GetLastError and FormatMessageW for the reasons.
// rand_s is declared only when this comes before the first standard header.
#define _CRT_RAND_S
#include <stdlib.h>

#include "system_files.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "file_io.h"
#include "windows_text.h"

int LastSystemError() {
  const DWORD error = GetLastError();
  return error ? static_cast<int>(error) : ERROR_GEN_FAILURE;
}

// What Windows itself says when a folder is opened as a file.
const int kErrorIsFolder = ERROR_ACCESS_DENIED;
const int kErrorBadName = ERROR_INVALID_NAME;
const int kErrorNameTaken = ERROR_FILE_EXISTS;
const int kErrorLockHeld = ERROR_SHARING_VIOLATION;

bool RenameReplacing(const std::filesystem::path& from, const std::filesystem::path& to, int& error) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  error = LastSystemError();
  return false;
}

namespace {

// A C stream on an opened handle, or null with the last error set and the handle closed.
std::FILE* StreamOn(HANDLE handle, int descriptorFlags, const char* mode) {
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), descriptorFlags | _O_BINARY);
  if (descriptor < 0) {
    CloseHandle(handle);
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
    return nullptr;
  }
  std::FILE* file = _fdopen(descriptor, mode);
  if (!file) {
    _close(descriptor);
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
  }
  return file;
}

// CreateFileW, so that any name opens and the failure keeps the system's own code; others may
// read the file meanwhile, as with the C library's files. A file being written may lose its name
// (the interrupt handler removes a save's temporary file while the save still holds it open).
std::FILE* OpenStdFile(const std::filesystem::path& path, bool forWriting, bool onlyNew = false) {
  SetLastError(0);
  const DWORD disposition = !forWriting ? OPEN_EXISTING : onlyNew ? CREATE_NEW : CREATE_ALWAYS;
  HANDLE handle = CreateFileW(path.c_str(), forWriting ? GENERIC_WRITE : GENERIC_READ,
                              forWriting ? FILE_SHARE_READ | FILE_SHARE_DELETE
                                         : FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  return StreamOn(handle, forWriting ? _O_WRONLY : _O_RDONLY, forWriting ? "wb" : "rb");
}

// Whether the name itself is a reparse point, without following it: asked before the open so
// that a link to a folder is named as a link, and of the opened handle so that a link planted
// in between is not used.
bool IsReparsePoint(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// 0 when the handle is a regular file that is no reparse point (and, when onlyName, has no other
// name: a hard link may be a file outside the folder), else the reason.
int RegularNoLinkError(HANDLE handle, bool onlyName) {
  BY_HANDLE_FILE_INFORMATION information;
  if (!GetFileInformationByHandle(handle, &information)) return LastSystemError();
  if (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return kLinkInTheWayError;
  if (onlyName && information.nNumberOfLinks > 1) return kLinkInTheWayError;
  if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return kErrorIsFolder;
  SetLastError(0);
  const DWORD type = GetFileType(handle);
  if (type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR) return LastSystemError();
  return type == FILE_TYPE_DISK ? 0 : kNotRegularFileError;
}

// CreateFileW on the name itself (FILE_FLAG_OPEN_REPARSE_POINT): a link is opened as what it is,
// then refused. INVALID_HANDLE_VALUE with error set.
HANDLE OpenNoLink(const std::filesystem::path& path, DWORD access, DWORD share, DWORD disposition, int& error,
                  bool onlyName = false, DWORD flags = 0) {
  if (IsReparsePoint(path)) {
    error = kLinkInTheWayError;
    return INVALID_HANDLE_VALUE;
  }
  SetLastError(0);
  HANDLE handle = CreateFileW(path.c_str(), access, share, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT | flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = LastSystemError();
    return handle;
  }
  if (const int kindError = RegularNoLinkError(handle, onlyName)) {
    CloseHandle(handle);
    error = kindError;
    return INVALID_HANDLE_VALUE;
  }
  return handle;
}

// The stream on a handle of OpenNoLink, or null with error set.
std::FILE* StreamNoLink(HANDLE handle, int descriptorFlags, const char* mode, int& error) {
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  std::FILE* file = StreamOn(handle, descriptorFlags, mode);
  if (!file) error = LastSystemError();
  return file;
}

}  // namespace

namespace system_files {

// FormatMessageW, not strerror: the reason the system itself gives, in the user's language.
std::string SystemText(int error) { return WindowsErrorText(static_cast<unsigned long>(error)); }

void ClearLastError() { SetLastError(0); }

std::FILE* OpenForReading(const std::filesystem::path& path) { return OpenStdFile(path, false); }

std::FILE* OpenRegularForReading(const std::filesystem::path& path, int& error) {
  std::FILE* file = OpenStdFile(path, false);  // a folder fails here already
  if (!file) {
    error = LastSystemError();
    return nullptr;
  }
  // A device (CON, NUL, a serial port) or a pipe would block the merge, or never end.
  int kindError = 0;
  SetLastError(0);
  const DWORD type = GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))));
  if (type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR) kindError = LastSystemError();
  else if (type != FILE_TYPE_DISK) kindError = kNotRegularFileError;
  if (kindError) {
    std::fclose(file);
    error = kindError;
    return nullptr;
  }
  return file;
}

std::FILE* OpenRegularForReadingNoLink(const std::filesystem::path& path, int& error) {
  HANDLE handle = OpenNoLink(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING, error);
  return StreamNoLink(handle, _O_RDONLY, "rb", error);
}

// FILE_APPEND_DATA without FILE_WRITE_DATA: the system itself puts every write at the end.
std::FILE* OpenForAppendingNoLink(const std::filesystem::path& path, int& error) {
  HANDLE handle = OpenNoLink(path, FILE_APPEND_DATA | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             OPEN_ALWAYS, error, /*onlyName=*/true);
  return StreamNoLink(handle, _O_WRONLY | _O_APPEND, "ab", error);
}

std::FILE* OpenForWriting(const std::filesystem::path& path) { return OpenStdFile(path, true); }

std::FILE* OpenNewForWriting(const std::filesystem::path& path) { return OpenStdFile(path, true, /*onlyNew=*/true); }

bool IdentityOf(std::FILE* file, FileIdentity& identity) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))), &information)) return false;
  identity = {information.dwVolumeSerialNumber,
              (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
  return true;
}

int FolderError(const std::filesystem::path& path) {
  SetLastError(0);
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return LastSystemError();
  // The system's own words for a name that stands for no folder.
  return attributes & FILE_ATTRIBUTE_DIRECTORY ? 0 : ERROR_DIRECTORY;
}

int WhatStandsAt(const std::filesystem::path& path, NameHolder& holder) {
  SetLastError(0);
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) return LastSystemError();
    holder = NameHolder::Nothing;
    return 0;
  }
  holder = attributes & FILE_ATTRIBUTE_REPARSE_POINT ? NameHolder::Link
           : attributes & FILE_ATTRIBUTE_DIRECTORY   ? NameHolder::Folder
                                                     : NameHolder::Other;
  return 0;
}

// CreateDirectoryW fails with ERROR_ALREADY_EXISTS on anything at the name, a link included.
int MakeFolder(const std::filesystem::path& path) {
  if (CreateDirectoryW(path.c_str(), nullptr)) return 0;
  const int error = LastSystemError();
  return error == ERROR_ALREADY_EXISTS ? kErrorNameTaken : error;
}

// The standard library sees no links here: a symbolic link or a junction is a reparse point.
bool IsLink(const std::filesystem::directory_entry& entry) { return IsReparsePoint(entry.path()); }

// Opened without sharing: a second open, from this process or another, fails with a sharing
// violation until the handle closes, which the system does when the process ends; and the
// system removes the file as it closes (delete on close), however the process ends.
std::intptr_t TakeFileLock(const std::filesystem::path& path, int& error) {
  HANDLE handle = OpenNoLink(path, GENERIC_READ | GENERIC_WRITE | DELETE, 0, OPEN_ALWAYS, error, false,
                             FILE_FLAG_DELETE_ON_CLOSE);
  if (handle == INVALID_HANDLE_VALUE) return -1;
  return reinterpret_cast<std::intptr_t>(handle);
}

void ReleaseFileLock(const std::filesystem::path&, std::intptr_t handle) { CloseHandle(reinterpret_cast<HANDLE>(handle)); }

std::uint64_t RandomBits() {
  // rand_s asks the system's random source (RtlGenRandom), which does not fail in practice.
  std::uint64_t bits = 0;
  for (int half = 0; half < 2; ++half) {
    unsigned int word = 0;
    rand_s(&word);
    bits = bits << 32 | word;
  }
  return bits;
}

// Windows writes back on its own schedule; the hint has nothing to ask of it.
void StartWriteback(std::FILE*, unsigned long long, unsigned long long) {}

}  // namespace system_files
