// hakobinger-cli's standard streams on Windows: a console gets UTF-16 through WriteConsoleW, anything else UTF-8 bytes.
#pragma once

#include <memory>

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
