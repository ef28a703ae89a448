// Files through POSIX calls: open(2) where the C library's fopen cannot say what it opened, errno for the reasons.
#include "system_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "file_io.h"

std::string SystemReason(int error) {
  if (error == kNotRegularFileError) return "Not a regular file";
  return std::strerror(error);
}

int LastSystemError() { return errno ? errno : EIO; }

const int kErrorIsFolder = EISDIR;
const int kErrorBadName = EINVAL;
const int kErrorNameTaken = EEXIST;

bool RenameReplacing(const std::filesystem::path& from, const std::filesystem::path& to, int& error) {
  std::error_code failure;
  std::filesystem::rename(from, to, failure);
  if (!failure) return true;
  error = failure.value() ? failure.value() : EIO;
  return false;
}

namespace system_files {

void ClearLastError() { errno = 0; }

std::FILE* OpenForReading(const std::filesystem::path& path) { return std::fopen(path.c_str(), "rb"); }

std::FILE* OpenRegularForReading(const std::filesystem::path& path, int& error) {
  errno = 0;
  // Without O_NONBLOCK, opening a FIFO would wait for a writer that may never come.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errno ? errno : EIO;
    return nullptr;
  }
  struct stat status;
  int kindError = 0;
  if (::fstat(fd, &status) != 0) kindError = errno ? errno : EIO;
  else if (S_ISDIR(status.st_mode)) kindError = EISDIR;
  else if (!S_ISREG(status.st_mode)) kindError = kNotRegularFileError;
  // O_NONBLOCK may stay: it has no effect on regular files, and a call fewer per page counts
  // when a merge opens thousands of them.
  std::FILE* file = nullptr;
  if (!kindError) {
    file = ::fdopen(fd, "rb");
    if (!file) kindError = errno ? errno : EIO;
  }
  if (kindError) {
    ::close(fd);
    error = kindError;
    return nullptr;
  }
  return file;
}

std::FILE* OpenForWriting(const std::filesystem::path& path) { return std::fopen(path.c_str(), "wb"); }

std::FILE* OpenNewForWriting(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  std::FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "wb");
  if (fd >= 0 && !file) {
    const int why = errno;
    ::close(fd);
    errno = why;
  }
  return file;
}

bool IdentityOf(std::FILE* file, FileIdentity& identity) {
  struct stat status;
  if (::fstat(::fileno(file), &status) != 0) return false;
  identity = {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
  return true;
}

int FolderError(const std::filesystem::path& path) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) return errno ? errno : EIO;
  return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
}

void StartWriteback(std::FILE* file, unsigned long long offset, unsigned long long size) {
#ifdef __linux__
  ::sync_file_range(fileno(file), static_cast<off_t>(offset), static_cast<off_t>(size), SYNC_FILE_RANGE_WRITE);
#else
  static_cast<void>(file);
  static_cast<void>(offset);
  static_cast<void>(size);
#endif
}

}  // namespace system_files
