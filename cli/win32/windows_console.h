// hakobinger-cli's standard streams on Windows: a console gets UTF-16 through WriteConsoleW, anything else UTF-8 bytes.
#pragma once

#include <functional>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

// Collects UTF-8 and hands whole characters on as UTF-16 (to WriteConsoleW); a character cut
// between two writes waits for its other bytes.
class Utf16ConsoleBuffer : public std::streambuf {
 public:
  using Writer = std::function<bool(std::wstring_view)>;
  explicit Utf16ConsoleBuffer(Writer writer) : writer_(std::move(writer)) {}

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  std::size_t WholeEnd() const;
  bool WriteWhole();

  Writer writer_;
  std::string pending_;
};

// For the life of the object, std::cout and std::cerr write UTF-8 text (the commands' own) so that a
// console shows it in any code page, and a pipe or file receives exactly the bytes Linux writes.
class WindowsStandardStreams {
 public:
  WindowsStandardStreams();
  ~WindowsStandardStreams();
  WindowsStandardStreams(const WindowsStandardStreams&) = delete;
  WindowsStandardStreams& operator=(const WindowsStandardStreams&) = delete;

 private:
  struct Consoles;
  std::unique_ptr<Consoles> consoles_;
};
