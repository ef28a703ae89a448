// InputWindows: an open file's bytes window by window, mapped into memory where the system allows.
#pragma once

#include <cstddef>
#include <vector>

#include "file_io.h"

// A mapped window reaches a write without being copied first; where no mapping is possible
// (Windows, a file that is no regular file, mapSize 0) the bytes are read into a buffer of
// readSize instead. Mapped windows cover the file as long as it was when the first window was
// asked for. If another program cuts the file short while a window is mapped, the lost bytes
// read as zeros and the next call fails with EIO, so the caller drops what it made of them.
// One InputWindows maps at a time in the process; a second one meanwhile reads.
class InputWindows {
 public:
  InputWindows(InputFile& file, std::size_t readSize, std::size_t mapSize);
  ~InputWindows();
  InputWindows(const InputWindows&) = delete;
  InputWindows& operator=(const InputWindows&) = delete;

  // Points data at the next window and returns its size, valid until the next call; 0 at the
  // end; -1 with the file's error() set on failure.
  std::ptrdiff_t Next(const char*& data);

 private:
  bool StartMapping();
  void Unmap();

  InputFile& file_;
  std::size_t readSize_;
  std::size_t mapSize_;
  bool started_ = false;
  bool mapping_ = false;
  unsigned long long size_ = 0;    // the file's size when mapping started
  unsigned long long offset_ = 0;  // where the next window starts
  char* window_ = nullptr;
  std::size_t windowSize_ = 0;
  std::vector<char> buffer_;
};
