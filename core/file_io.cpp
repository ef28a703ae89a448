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
  return std::strerror(error);
}

namespace {
std::FILE* OpenStdFile(const std::filesystem::path& path, bool forWriting) {
#ifdef _WIN32
  return _wfopen(path.c_str(), forWriting ? L"wb" : L"rb");
#else
  return std::fopen(path.c_str(), forWriting ? "wb" : "rb");
#endif
}
}  // namespace

InputFile::~InputFile() {
  if (file_) std::fclose(file_);
}

bool InputFile::Open(const std::filesystem::path& path) {
  errno = 0;
  file_ = OpenStdFile(path, false);
  if (!file_) {
    error_ = errno ? errno : EIO;
    return false;
  }
  std::setvbuf(file_, nullptr, _IONBF, 0);  // callers read in large blocks of their own
  return true;
}

bool InputFile::OpenRegularFile(const std::filesystem::path& path) {
#ifdef _WIN32
  if (!Open(path)) return false;
  struct _stat64 status;
  int kindError = 0;
  if (_fstat64(_fileno(file_), &status) != 0) kindError = errno ? errno : EIO;
  else if ((status.st_mode & _S_IFMT) == _S_IFDIR) kindError = EISDIR;
  else if ((status.st_mode & _S_IFMT) != _S_IFREG) kindError = kNotRegularFileError;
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
  errno = 0;
  const std::size_t got = std::fread(into, 1, size, file_);
  if (got < size && std::ferror(file_)) {
    error_ = errno ? errno : EIO;
    return -1;
  }
  return static_cast<std::ptrdiff_t>(got);
}

bool InputFile::Close() {
  if (!file_) return true;
  std::FILE* file = file_;
  file_ = nullptr;
  errno = 0;
  if (std::fclose(file) != 0) {
    error_ = errno ? errno : EIO;
    return false;
  }
  return true;
}

OutputFile::~OutputFile() {
  if (file_) std::fclose(file_);
}

bool OutputFile::Open(const std::filesystem::path& path) {
  errno = 0;
  return Adopt(OpenStdFile(path, true));
}

bool OutputFile::OpenNew(const std::filesystem::path& path) {
  errno = 0;
  error_ = 0;  // a name that was taken may be followed by another try
#ifdef _WIN32
  const int fd = _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  std::FILE* file = fd < 0 ? nullptr : _fdopen(fd, "wb");
  if (fd >= 0 && !file) {
    const int why = errno;
    _close(fd);
    errno = why;
  }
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
    error_ = errno ? errno : EIO;
    return false;
  }
  std::setvbuf(file_, nullptr, _IONBF, 0);  // our own buffer does the batching
  return true;
}

bool OutputFile::WriteThrough(const char* bytes, std::size_t size) {
  errno = 0;
  if (std::fwrite(bytes, 1, size, file_) != size) {
    error_ = errno ? errno : EIO;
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
  errno = 0;
  if (std::fclose(file) != 0 && !error_) error_ = errno ? errno : EIO;
  // A closed file's buffer is not held while others are written (a split export's many parts);
  // a file opened again on this object is written unbuffered.
  buffer_.reset();
  bufferSize_ = 0;
  used_ = 0;
  return error_ == 0;
}
