// Byte files with every failure reported: opening, reading, writing and closing.
#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>

#ifdef _WIN32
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

std::string SystemReason(int error) {
  if (error == kNotRegularFileError) return "Not a regular file";
#ifdef _WIN32
  // FormatMessageW, not strerror: the reason the system itself gives, in the user's language.
  return WindowsErrorText(static_cast<unsigned long>(error));
#else
  return std::strerror(error);
#endif
}

#ifdef _WIN32
int LastSystemError() {
  const DWORD error = GetLastError();
  return error ? static_cast<int>(error) : ERROR_GEN_FAILURE;
}

// What Windows itself says when a folder is opened as a file.
const int kErrorIsFolder = ERROR_ACCESS_DENIED;
const int kErrorBadName = ERROR_INVALID_NAME;
const int kErrorNameTaken = ERROR_FILE_EXISTS;
#else
int LastSystemError() { return errno ? errno : EIO; }

const int kErrorIsFolder = EISDIR;
const int kErrorBadName = EINVAL;
const int kErrorNameTaken = EEXIST;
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

bool InputFile::OpenRegularFile(const std::filesystem::path& path) {
#ifdef _WIN32
  if (!Open(path)) return false;  // a folder fails here already
  // A device (CON, NUL, a serial port) or a pipe would block the merge, or never end.
  int kindError = 0;
  SetLastError(0);
  const DWORD type = GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file_))));
  if (type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR) kindError = LastSystemError();
  else if (type != FILE_TYPE_DISK) kindError = kNotRegularFileError;
  if (kindError) {
    std::fclose(file_);
    file_ = nullptr;
    error_ = kindError;
    return false;
  }
  return true;
#else
  errno = 0;
  // Without O_NONBLOCK, opening a FIFO would wait for a writer that may never come.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error_ = errno ? errno : EIO;
    return false;
  }
  struct stat status;
  int kindError = 0;
  if (::fstat(fd, &status) != 0) kindError = errno ? errno : EIO;
  else if (S_ISDIR(status.st_mode)) kindError = EISDIR;
  else if (!S_ISREG(status.st_mode)) kindError = kNotRegularFileError;
  // O_NONBLOCK may stay: it has no effect on regular files, and a call fewer per page counts
  // when a merge opens thousands of them.
  if (!kindError) {
    file_ = ::fdopen(fd, "rb");
    if (!file_) kindError = errno ? errno : EIO;
  }
  if (kindError) {
    ::close(fd);
    error_ = kindError;
    return false;
  }
  std::setvbuf(file_, nullptr, _IONBF, 0);
  return true;
#endif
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
  return Adopt(OpenStdFile(path, true));
}

bool OutputFile::OpenNew(const std::filesystem::path& path) {
  ClearLastError();
  error_ = 0;  // a name that was taken may be followed by another try
#ifdef _WIN32
  std::FILE* file = OpenStdFile(path, true, /*onlyNew=*/true);
#else
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  std::FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "wb");
  if (fd >= 0 && !file) {
    const int why = errno;
    ::close(fd);
    errno = why;
  }
#endif
  return Adopt(file);
}

bool OutputFile::Adopt(std::FILE* file) {
  file_ = file;
  written_ = 0;
  writebackStarted_ = 0;
  if (!file_) {
    error_ = LastSystemError();
    return false;
  }
  std::setvbuf(file_, nullptr, _IONBF, 0);  // our own buffer does the batching
  return true;
}

bool OutputFile::WriteThrough(const char* bytes, std::size_t size) {
  ClearLastError();
  if (std::fwrite(bytes, 1, size, file_) != size) {
    error_ = LastSystemError();
    return false;
  }
  written_ += size;
#ifdef __linux__
  if (writebackEvery_ && written_ - writebackStarted_ >= writebackEvery_) {
    ::sync_file_range(fileno(file_), static_cast<off_t>(writebackStarted_),
                      static_cast<off_t>(written_ - writebackStarted_), SYNC_FILE_RANGE_WRITE);
    writebackStarted_ = written_;
  }
#endif
  return true;
}

bool OutputFile::Flush() {
  if (used_ == 0 || error_) return error_ == 0;
  WriteThrough(buffer_.get(), used_);
  used_ = 0;
  return error_ == 0;
}

bool OutputFile::WriteBeyondBuffer(std::string_view bytes) {
  if (error_ || !file_) return false;
  if (!Flush()) return false;
  if (bytes.size() >= bufferSize_) return WriteThrough(bytes.data(), bytes.size());
  std::memcpy(buffer_.get(), bytes.data(), bytes.size());
  used_ = bytes.size();
  return true;
}

bool OutputFile::Close() {
  if (!file_) return error_ == 0;
  Flush();
  std::FILE* file = file_;
  file_ = nullptr;
  ClearLastError();
  if (std::fclose(file) != 0 && !error_) error_ = LastSystemError();
  // A closed file's buffer is not held while others are written (a split export's many parts);
  // a file opened again on this object is written unbuffered.
  buffer_.reset();
  bufferSize_ = 0;
  used_ = 0;
  return error_ == 0;
}
