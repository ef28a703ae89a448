// Byte files with every failure reported: opening, reading, writing and closing.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// Paths inside the core are UTF-8 text.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

// The current directory joined with a file name, as the merge and the export place their files.
std::filesystem::path InCurrentDirectory(std::string_view utf8Name);

// Error codes are the system's own: errno values on Linux, GetLastError() values on Windows.
// Why a call failed, in the system's words ("No such file or directory"), as UTF-8.
std::string SystemReason(int error);
std::string SystemReason(const std::error_code& error);
// The code of the last failed call of this thread, never 0.
int LastSystemError();
// Failures the core finds itself, in the system's codes.
extern const int kErrorIsFolder;  // a folder stands where a file should be
extern const int kErrorBadName;   // the name holds a character that no file name may hold

// Renames from onto to, replacing a file that stands there in one step. False with error set to the
// system's code when it cannot (MoveFileExW on Windows, so the reason is the system's own there too).
bool RenameReplacing(const std::filesystem::path& from, const std::filesystem::path& to, int& error);

class InputFile {
 public:
  InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  // False with error() set when the file cannot be opened.
  bool Open(const std::filesystem::path& path);
  // Reads up to size bytes; returns the count, 0 at the end; -1 with error() set on failure.
  std::ptrdiff_t Read(char* into, std::size_t size);
  bool Close();
  int error() const { return error_; }

 private:
  std::FILE* file_ = nullptr;
  int error_ = 0;
};

// Buffered writer: Write collects, the buffer goes to disk when full, Close flushes and closes.
// Any failure sticks: later writes do nothing and Close returns false.
class OutputFile {
 public:
  explicit OutputFile(std::size_t bufferSize = 256 * 1024) { buffer_.reserve(bufferSize); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // Creates the file, or empties it if it exists.
  bool Open(const std::filesystem::path& path);
  bool Write(std::string_view bytes);
  bool Close();
  bool failed() const { return error_ != 0; }
  int error() const { return error_; }

 private:
  bool Flush();

  std::FILE* file_ = nullptr;
  std::vector<char> buffer_;
  int error_ = 0;
};
