// Byte files with every failure reported: opening, reading, writing and closing.
#include "file_io.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "windows_text.h"
#endif

std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::filesystem::path InCurrentDirectory(std::string_view utf8Name) {
  std::error_code ignored;
  return std::filesystem::current_path(ignored) / PathFromUtf8(utf8Name);
}

#ifdef _WIN32
// FormatMessageW, not strerror: the reason the system itself gives, in the user's language.
std::string SystemReason(int error) { return WindowsErrorText(static_cast<unsigned long>(error)); }

int LastSystemError() {
  const DWORD error = GetLastError();
  return error ? static_cast<int>(error) : ERROR_GEN_FAILURE;
}

// What Windows itself says when a folder is opened as a file.
const int kErrorIsFolder = ERROR_ACCESS_DENIED;
const int kErrorBadName = ERROR_INVALID_NAME;
#else
std::string SystemReason(int error) { return std::strerror(error); }

int LastSystemError() { return errno ? errno : EIO; }

const int kErrorIsFolder = EISDIR;
const int kErrorBadName = EINVAL;
#endif

std::string SystemReason(const std::error_code& error) {
  // The standard library's own text is in the ANSI code page on Windows, not UTF-8.
  if (error.category() == std::system_category()) return SystemReason(error.value());
  return error.message();
}

#ifdef _WIN32
bool RenameReplacing(const std::filesystem::path& from, const std::filesystem::path& to, int& error) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  error = LastSystemError();
  return false;
}
#else
bool RenameReplacing(const std::filesystem::path& from, const std::filesystem::path& to, int& error) {
  std::error_code failure;
  std::filesystem::rename(from, to, failure);
  if (!failure) return true;
  error = failure.value() ? failure.value() : EIO;
  return false;
}
#endif

namespace {

#ifdef _WIN32
// CreateFileW, so that any name opens and the failure keeps the system's own code; others may
// read the file meanwhile, as with the C library's files.
std::FILE* OpenStdFile(const std::filesystem::path& path, bool forWriting) {
  SetLastError(0);
  HANDLE handle = CreateFileW(path.c_str(), forWriting ? GENERIC_WRITE : GENERIC_READ,
                              forWriting ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, forWriting ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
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

void ClearLastError() { SetLastError(0); }
#else
std::FILE* OpenStdFile(const std::filesystem::path& path, bool forWriting) {
  return std::fopen(path.c_str(), forWriting ? "wb" : "rb");
}

void ClearLastError() { errno = 0; }
#endif

}  // namespace

InputFile::~InputFile() {
  if (file_) std::fclose(file_);
}

bool InputFile::Open(const std::filesystem::path& path) {
  ClearLastError();
  file_ = OpenStdFile(path, false);
  if (!file_) {
    error_ = LastSystemError();
    return false;
  }
  std::setvbuf(file_, nullptr, _IONBF, 0);  // callers read in large blocks of their own
  return true;
}

std::ptrdiff_t InputFile::Read(char* into, std::size_t size) {
  ClearLastError();
  const std::size_t got = std::fread(into, 1, size, file_);
  if (got < size && std::ferror(file_)) {
    error_ = LastSystemError();
    return -1;
  }
  return static_cast<std::ptrdiff_t>(got);
}

bool InputFile::Close() {
  if (!file_) return true;
  std::FILE* file = file_;
  file_ = nullptr;
  ClearLastError();
  if (std::fclose(file) != 0) {
    error_ = LastSystemError();
    return false;
  }
  return true;
}

OutputFile::~OutputFile() {
  if (file_) std::fclose(file_);
}

bool OutputFile::Open(const std::filesystem::path& path) {
  ClearLastError();
  file_ = OpenStdFile(path, true);
  if (!file_) {
    error_ = LastSystemError();
    return false;
  }
  std::setvbuf(file_, nullptr, _IONBF, 0);  // our own buffer does the batching
  return true;
}

bool OutputFile::Flush() {
  if (buffer_.empty() || error_) return error_ == 0;
  ClearLastError();
  if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) error_ = LastSystemError();
  buffer_.clear();
  return error_ == 0;
}

bool OutputFile::Write(std::string_view bytes) {
  if (error_ || !file_) return false;
  if (buffer_.size() + bytes.size() > buffer_.capacity()) {
    if (!Flush()) return false;
    if (bytes.size() >= buffer_.capacity()) {
      ClearLastError();
      if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) error_ = LastSystemError();
      return error_ == 0;
    }
  }
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  return true;
}

bool OutputFile::Close() {
  if (!file_) return error_ == 0;
  Flush();
  std::FILE* file = file_;
  file_ = nullptr;
  ClearLastError();
  if (std::fclose(file) != 0 && !error_) error_ = LastSystemError();
  return error_ == 0;
}
