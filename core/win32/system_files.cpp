// Files through the Windows API: CreateFileW from the UTF-8 name, GetLastError and FormatMessageW for the reasons.
#include "system_files.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "file_io.h"
#include "windows_text.h"

std::string SystemReason(int error) {
  if (error == kNotRegularFileError) return "Not a regular file";
  // FormatMessageW, not strerror: the reason the system itself gives, in the user's language.
  return WindowsErrorText(static_cast<unsigned long>(error));
}

int LastSystemError() {
  const DWORD error = GetLastError();
  return error ? static_cast<int>(error) : ERROR_GEN_FAILURE;
}

// What Windows itself says when a folder is opened as a file.
const int kErrorIsFolder = ERROR_ACCESS_DENIED;
const int kErrorBadName = ERROR_INVALID_NAME;
const int kErrorNameTaken = ERROR_FILE_EXISTS;

bool RenameReplacing(const std::filesystem::path& from, const std::filesystem::path& to, int& error) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  error = LastSystemError();
  return false;
}

namespace {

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
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), forWriting ? _O_WRONLY | _O_BINARY : _O_RDONLY | _O_BINARY);
  if (descriptor < 0) {
    CloseHandle(handle);
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
    return nullptr;
  }
  std::FILE* file = _fdopen(descriptor, forWriting ? "wb" : "rb");
  if (!file) {
    _close(descriptor);
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
  }
  return file;
}

}  // namespace

namespace system_files {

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

// Windows writes back on its own schedule; the hint has nothing to ask of it.
void StartWriteback(std::FILE*, unsigned long long, unsigned long long) {}

}  // namespace system_files
