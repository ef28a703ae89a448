// Byte files with every failure reported: opening, reading, writing and closing.
#include "file_io.h"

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

std::string SystemReason(int error) { return std::strerror(error); }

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
  file_ = OpenStdFile(path, true);
  if (!file_) {
    error_ = errno ? errno : EIO;
    return false;
  }
  std::setvbuf(file_, nullptr, _IONBF, 0);  // our own buffer does the batching
  return true;
}

bool OutputFile::Flush() {
  if (buffer_.empty() || error_) return error_ == 0;
  errno = 0;
  if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) error_ = errno ? errno : EIO;
  buffer_.clear();
  return error_ == 0;
}

bool OutputFile::Write(std::string_view bytes) {
  if (error_ || !file_) return false;
  if (buffer_.size() + bytes.size() > buffer_.capacity()) {
    if (!Flush()) return false;
    if (bytes.size() >= buffer_.capacity()) {
      errno = 0;
      if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) error_ = errno ? errno : EIO;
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
  errno = 0;
  if (std::fclose(file) != 0 && !error_) error_ = errno ? errno : EIO;
  return error_ == 0;
}
