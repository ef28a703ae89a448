// Byte files with every failure reported: opening, reading, writing and closing.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "file_identity.h"

// Paths inside the core are UTF-8 text.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

// The current directory joined with a file name: WorkingFolder::Current().FileNamed(utf8Name).
std::filesystem::path InCurrentDirectory(std::string_view utf8Name);

// Errors of the core's own beside the system's: the path names a FIFO, a device or a socket; a
// link (a symbolic link, or on Windows a junction or any reparse point) stands at a name that the
// program opens or writes under without following links.
inline constexpr int kNotRegularFileError = -1;
inline constexpr int kLinkInTheWayError = -2;

// Error codes are the system's own: errno values on Linux, GetLastError() values on Windows.
// Why a call failed, in the system's words ("No such file or directory"), as UTF-8.
std::string SystemReason(int error);
std::string SystemReason(const std::error_code& error);
// The code of the last failed call of this thread, never 0.
int LastSystemError();
// Failures the core finds itself, in the system's codes.
extern const int kErrorIsFolder;  // a folder stands where a file should be
extern const int kErrorBadName;   // the name holds a character that no file name may hold
extern const int kErrorNameTaken; // OpenNew found the name taken
extern const int kErrorLockHeld;  // another handle holds a lock taken without waiting

// Renames from onto to, replacing a file that stands there in one step. False with error set to the
// system's code when it cannot (MoveFileExW on Windows, so the reason is the system's own there too).
bool RenameReplacing(const std::filesystem::path& from, const std::filesystem::path& to, int& error);
// Makes the folder and every missing folder above it, following links: for a folder the user names,
// which may well be a link (folders a server's answers name go through MakeFoldersInside). The
// system's error, empty when the folder stands.
std::error_code MakeFolders(const std::filesystem::path& folder);
// Removes what stands at the name (a file or a link, never what a link points to; a folder only when
// empty). True when something was removed.
bool RemoveName(const std::filesystem::path& path);

class InputFile {
 public:
  InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  // False with error() set when the file cannot be opened.
  bool Open(const std::filesystem::path& path);
  // The same for a regular file only: a folder fails with kErrorIsFolder, anything else that is no
  // regular file with kNotRegularFileError, at once (a FIFO is not waited on).
  bool OpenRegularFile(const std::filesystem::path& path);
  // The same, and a link at the name fails with kLinkInTheWayError instead of being followed.
  bool OpenRegularFileNoLink(const std::filesystem::path& path);
  // Reads size bytes, fewer only at the end of the file; returns the count, 0 at the end; -1 with
  // error() set on failure.
  std::ptrdiff_t Read(char* into, std::size_t size);
  // Appends the rest of the file to text, stopping once text holds more than most bytes (the caller
  // tells a file too large by text.size() > most); false with error() set on failure.
  bool ReadAll(std::string& text, std::size_t most);
  // Which file is open (file_identity.h); false when the system cannot say.
  bool Identity(FileIdentity& identity) const;
  bool Close();
  int error() const { return error_; }

 private:
  std::FILE* file_ = nullptr;
  int error_ = 0;
};

// Buffered writer: Write collects, the buffer goes to disk when full, Close flushes and closes.
// Any failure sticks: later writes do nothing and Close returns false. Close gives the buffer back.
class OutputFile {
 public:
  // The buffer is not filled in advance: a file smaller than it costs only the memory it uses.
  explicit OutputFile(std::size_t bufferSize = 256 * 1024)
      : buffer_(new char[bufferSize]), bufferSize_(bufferSize) {}
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // Creates the file, or empties it if it exists.
  bool Open(const std::filesystem::path& path);
  // Creates the file; fails with kErrorNameTaken when anything, even a dangling link, holds the name.
  bool OpenNew(const std::filesystem::path& path);
  // Opens a regular file for appending, created when missing: every write goes to its end. A link
  // at the name, or a second name of the file (a hard link, which may be a file outside the folder),
  // fails with kLinkInTheWayError, a folder with kErrorIsFolder. With a bufferSize of
  // 0, each Write is one write to the file: a journal's line is whole or not there after a crash.
  bool OpenAppendingNoLink(const std::filesystem::path& path);
  // Inline for the common case, bytes that fit in the buffer: the merge writes a line in a few
  // short pieces.
  bool Write(std::string_view bytes) {
    if (bytes.size() > bufferSize_ - used_ || error_ || !file_) return WriteBeyondBuffer(bytes);
    if (!bytes.empty()) std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
    return true;
  }
  // From now on, every time another `bytes` have gone to the file, asks the system to start
  // writing them to disk, where it can (Linux). A file that is renamed over another is written
  // back at the rename at the latest (ext4): started early, that work runs beside the writer's
  // own. Only a hint: nothing waits for it and it never fails a write.
  void StartWritebackEvery(std::size_t bytes) { writebackEvery_ = bytes; }
  bool Close();
  bool failed() const { return error_ != 0; }
  int error() const { return error_; }

 private:
  bool Flush();
  bool Adopt(std::FILE* file);
  bool WriteBeyondBuffer(std::string_view bytes);
  bool WriteThrough(const char* bytes, std::size_t size);

  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  std::size_t bufferSize_;
  std::size_t used_ = 0;  // bytes of buffer_ waiting to go to the file
  int error_ = 0;
  std::size_t writebackEvery_ = 0;           // 0: left to the system
  unsigned long long written_ = 0;           // bytes that reached the file
  unsigned long long writebackStarted_ = 0;  // of those, the bytes whose writeback was asked for
};
