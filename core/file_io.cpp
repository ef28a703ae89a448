// Byte files with every failure reported: the buffering and the bookkeeping, the same on every system.
#include "file_io.h"

#include <cstring>

#include "system_files.h"
#include "working_folder.h"

using system_files::ClearLastError;

// Wraps C streams so that a failure ends up as a system error code in the object that met it, and
// turns paths and codes into UTF-8 text. The stream's own buffering is switched off on opening:
// reads go straight into the caller's block, and writes gather in OutputFile's buffer. Written
// bytes pass from Write through WriteBeyondBuffer or Flush to WriteThrough, which alone calls
// fwrite. An output error makes later writes fail, and Close still reports it.
std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::filesystem::path InCurrentDirectory(std::string_view utf8Name) {
  return WorkingFolder::Current().FileNamed(utf8Name);
}

std::string SystemReason(int error) {
  // These two codes are the core's own, so they are answered before the system is asked for a
  // text.
  if (error == kNotRegularFileError) return "Not a regular file";
  if (error == kLinkInTheWayError) return "A link stands at this name (the program does not follow it)";
  return system_files::SystemText(error);
}

std::string SystemReason(const std::error_code& error) {
  // The standard library's own text is in the ANSI code page on Windows, not UTF-8.
  if (error.category() == std::system_category()) return SystemReason(error.value());
  return error.message();
}

std::error_code MakeFolders(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return error;
}

// False covers both a name that was not there and one that could not be removed.
bool RemoveName(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::remove(path, ignored);
}

InputFile::~InputFile() {
  if (file_) std::fclose(file_);
}

bool InputFile::Open(const std::filesystem::path& path) {
  // Cleared first, so that the code read after a failure belongs to this call and not to an
  // earlier one.
  ClearLastError();
  file_ = system_files::OpenForReading(path);
  if (!file_) {
    error_ = LastSystemError();
    return false;
  }
  std::setvbuf(file_, nullptr, _IONBF, 0);  // callers read in large blocks of their own
  return true;
}

bool InputFile::Identity(FileIdentity& identity) const {
  return file_ && system_files::IdentityOf(file_, identity);
}

bool InputFile::OpenRegularFile(const std::filesystem::path& path) {
  file_ = system_files::OpenRegularForReading(path, error_);
  if (!file_) return false;
  std::setvbuf(file_, nullptr, _IONBF, 0);
  return true;
}

bool InputFile::OpenRegularFileNoLink(const std::filesystem::path& path) {
  file_ = system_files::OpenRegularForReadingNoLink(path, error_);
  if (!file_) return false;
  std::setvbuf(file_, nullptr, _IONBF, 0);
  return true;
}

std::ptrdiff_t InputFile::Read(char* into, std::size_t size) {
  ClearLastError();
  const std::size_t got = std::fread(into, 1, size, file_);
  // A short count alone means the end of the file; only ferror tells a failure, and the bytes got
  // before it are then not counted.
  if (got < size && std::ferror(file_)) {
    error_ = LastSystemError();
    return -1;
  }
  return static_cast<std::ptrdiff_t>(got);
}

bool InputFile::ReadAll(std::string& text, std::size_t most) {
  char block[64 * 1024];
  // The size is checked before each block, so text can pass most by up to a block: with most at
  // 100, an empty text and a 70,000-byte file, one read appends 65,536 bytes and the loop ends.
  while (text.size() <= most) {
    const std::ptrdiff_t got = Read(block, sizeof block);
    if (got < 0) return false;
    if (got == 0) break;
    text.append(block, static_cast<std::size_t>(got));
  }
  return true;
}

bool InputFile::Close() {
  if (!file_) return true;
  std::FILE* file = file_;
  // Forgotten before fclose, because the stream is gone even when fclose fails and the destructor
  // must not close it again.
  file_ = nullptr;
  ClearLastError();
  if (std::fclose(file) != 0) {
    error_ = LastSystemError();
    return false;
  }
  return true;
}

// Bytes still waiting in buffer_ are not written here; Close is what flushes them and tells
// whether that worked.
OutputFile::~OutputFile() {
  if (file_) std::fclose(file_);
}

bool OutputFile::Open(const std::filesystem::path& path) {
  ClearLastError();
  return Adopt(system_files::OpenForWriting(path));
}

bool OutputFile::OpenNew(const std::filesystem::path& path) {
  ClearLastError();
  error_ = 0;  // a name that was taken may be followed by another try
  return Adopt(system_files::OpenNewForWriting(path));
}

bool OutputFile::OpenAppendingNoLink(const std::filesystem::path& path) {
  error_ = 0;
  int error = 0;
  std::FILE* file = system_files::OpenForAppendingNoLink(path, error);
  if (!file) {
    error_ = error;
    return false;
  }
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
  // With writebackEvery_ at 1,000,000 and writes of 262,144 bytes, the fourth write reaches
  // 1,048,576: that whole range is asked for, and the count starts again from there.
  if (writebackEvery_ && written_ - writebackStarted_ >= writebackEvery_) {
    system_files::StartWriteback(file_, writebackStarted_, written_ - writebackStarted_);
    writebackStarted_ = written_;
  }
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
  // What was collected earlier goes out first, or the file would hold the bytes out of order.
  if (!Flush()) return false;
  // Bytes that would fill the whole buffer skip it, which also makes a bufferSize_ of 0 work
  // without any copying.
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
  // The first error is kept: fclose's code counts only when nothing failed before it.
  if (std::fclose(file) != 0 && !error_) error_ = LastSystemError();
  // A closed file's buffer is not held while others are written (a split export's many parts);
  // a file opened again on this object is written unbuffered.
  buffer_.reset();
  bufferSize_ = 0;
  used_ = 0;
  return error_ == 0;
}
