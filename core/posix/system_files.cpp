// Files through POSIX calls: open(2) where the C library's fopen cannot say what it opened, errno for the reasons.
#include "system_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "file_io.h"

int LastSystemError() { return errno ? errno : EIO; }

const int kErrorIsFolder = EISDIR;
const int kErrorBadName = EINVAL;
const int kErrorNameTaken = EEXIST;
const int kErrorLockHeld = EWOULDBLOCK;

bool RenameReplacing(const std::filesystem::path& from, const std::filesystem::path& to, int& error) {
  std::error_code failure;
  std::filesystem::rename(from, to, failure);
  if (!failure) return true;
  error = failure.value() ? failure.value() : EIO;
  return false;
}

namespace {

// O_NOFOLLOW's failure at a link is ELOOP, which also stands for a loop further up the path:
// only a link at the name itself is the core's kLinkInTheWayError. A FIFO without a reader
// refuses a writer that does not wait with ENXIO: it is no regular file, as for a reader.
int OpenFailure(const std::filesystem::path& path) {
  const int error = errno ? errno : EIO;
  struct stat status;
  if ((error != ELOOP && error != ENXIO) || ::lstat(path.c_str(), &status) != 0) return error;
  if (error == ELOOP && S_ISLNK(status.st_mode)) return kLinkInTheWayError;
  if (error == ENXIO && !S_ISREG(status.st_mode)) return kNotRegularFileError;
  return error;
}

// The descriptor as a C stream when it is a regular file, else closed with the reason.
std::FILE* RegularStream(int fd, const char* mode, int& error) {
  struct stat status;
  int kindError = 0;
  if (::fstat(fd, &status) != 0) kindError = errno ? errno : EIO;
  else if (S_ISDIR(status.st_mode)) kindError = EISDIR;
  else if (!S_ISREG(status.st_mode)) kindError = kNotRegularFileError;
  // O_NONBLOCK may stay: it has no effect on regular files, and a call fewer per page counts
  // when a merge opens thousands of them.
  std::FILE* file = nullptr;
  if (!kindError) {
    file = ::fdopen(fd, mode);
    if (!file) kindError = errno ? errno : EIO;
  }
  if (kindError) {
    ::close(fd);
    error = kindError;
    return nullptr;
  }
  return file;
}

}  // namespace

namespace system_files {

std::string SystemText(int error) { return std::strerror(error); }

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
  return RegularStream(fd, "rb", error);
}

std::FILE* OpenRegularForReadingNoLink(const std::filesystem::path& path, int& error) {
  errno = 0;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    error = OpenFailure(path);
    return nullptr;
  }
  return RegularStream(fd, "rb", error);
}

// A file with a second name (a hard link) may be one outside the folder: appending would change it.
std::FILE* OpenForAppendingNoLink(const std::filesystem::path& path, int& error) {
  errno = 0;
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) {
    error = OpenFailure(path);
    return nullptr;
  }
  struct stat status;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink > 1) {
    ::close(fd);
    error = kLinkInTheWayError;
    return nullptr;
  }
  return RegularStream(fd, "ab", error);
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

int WhatStandsAt(const std::filesystem::path& path, NameHolder& holder) {
  struct stat status;
  if (::lstat(path.c_str(), &status) != 0) {
    if (errno != ENOENT) return errno ? errno : EIO;
    holder = NameHolder::Nothing;
    return 0;
  }
  holder = S_ISLNK(status.st_mode) ? NameHolder::Link : S_ISDIR(status.st_mode) ? NameHolder::Folder : NameHolder::Other;
  return 0;
}

// mkdir(2) never follows a link at the name: anything there is EEXIST.
int MakeFolder(const std::filesystem::path& path) {
  if (::mkdir(path.c_str(), 0777) == 0) return 0;
  return errno ? errno : EIO;
}

bool IsLink(const std::filesystem::directory_entry& entry) {
  std::error_code ignored;
  return entry.is_symlink(ignored);
}

// flock(2) belongs to the open file, so the kernel drops it with the last descriptor, also when
// the process is killed; a second open of the same file, even in this process, is refused.
namespace {

// Whether the file at path (not followed) is the one open at fd.
bool StandsAt(int fd, const std::filesystem::path& path) {
  struct stat open, named;
  return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

}  // namespace

std::intptr_t TakeFileLock(const std::filesystem::path& path, int& error) {
  // The holder removes the file before it lets go: a lock won on a file that is no longer at the
  // path is no lock, and the file there now is tried instead. Only a folder whose lock changes
  // hands without end runs out of tries, and is busy.
  constexpr int kTries = 100;
  for (int tries = 1;; ++tries) {
    errno = 0;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
      error = OpenFailure(path);
      return -1;
    }
    struct stat status;
    int failure = 0;
    if (::fstat(fd, &status) != 0) failure = errno ? errno : EIO;
    else if (!S_ISREG(status.st_mode)) failure = S_ISDIR(status.st_mode) ? EISDIR : kNotRegularFileError;
    else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) failure = errno == EWOULDBLOCK ? kErrorLockHeld : errno ? errno : EIO;
    else if (!StandsAt(fd, path)) failure = tries < kTries ? -1 : kErrorLockHeld;
    if (!failure) return fd;
    ::close(fd);
    if (failure > 0) {
      error = failure;
      return -1;
    }
  }
}

void ReleaseFileLock(const std::filesystem::path& path, std::intptr_t handle) {
  const int fd = static_cast<int>(handle);
  if (StandsAt(fd, path)) ::unlink(path.c_str());
  ::close(fd);
}

std::uint64_t RandomBits() {
  std::uint64_t bits = 0;
  // getrandom(2) fills so few bytes in one call; where it is missing (an old kernel), the clock,
  // the process and an address still make a name hard to guess.
  if (::getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits)) {
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    bits ^= static_cast<std::uint64_t>(now.tv_nsec) << 20 ^ static_cast<std::uint64_t>(now.tv_sec) ^
            reinterpret_cast<std::uintptr_t>(&now) ^ static_cast<std::uint64_t>(::getpid()) << 40;
  }
  return bits;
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
