// InputWindows: an open file's bytes window by window, mapped into memory where the system allows.
#include "input_windows.h"

#include <cerrno>

#ifndef _WIN32
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#endif

namespace {

#ifndef _WIN32
// Reading a mapped page that the file no longer has raises SIGBUS. While a window is mapped, the
// handler puts a page of zeros in its place and notes it; any other SIGBUS meets the handling
// that was there before.
std::atomic<bool> gMapping{false};  // an InputWindows has the handler installed
std::atomic<char*> gWindowBegin{nullptr};
std::atomic<char*> gWindowEnd{nullptr};
std::atomic<bool> gWindowCut{false};
struct sigaction gPreviousSigbus;

void OnSigbus(int, siginfo_t* info, void*) {
  char* const at = static_cast<char*>(info->si_addr);
  char* const begin = gWindowBegin.load();
  if (begin && at >= begin && at < gWindowEnd.load()) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    void* const start = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(at) & ~(page - 1));
    if (mmap(start, page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
      gWindowCut.store(true);
      return;  // the access repeats and reads zeros
    }
  }
  sigaction(SIGBUS, &gPreviousSigbus, nullptr);  // the access repeats and meets the earlier handling
}
#endif

}  // namespace

InputWindows::InputWindows(InputFile& file, std::size_t readSize, std::size_t mapSize)
    : file_(file), readSize_(readSize), mapSize_(mapSize) {}

InputWindows::~InputWindows() {
#ifndef _WIN32
  if (mapping_) {
    Unmap();
    sigaction(SIGBUS, &gPreviousSigbus, nullptr);
    gMapping.store(false);
  }
#endif
}

bool InputWindows::StartMapping() {
#ifdef _WIN32
  return false;
#else
  const long page = sysconf(_SC_PAGESIZE);
  if (mapSize_ == 0 || page <= 0 || !file_.file_) return false;
  mapSize_ = (mapSize_ + static_cast<std::size_t>(page) - 1) / static_cast<std::size_t>(page) * static_cast<std::size_t>(page);
  const int fd = fileno(file_.file_);
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return false;
  // The file is read from where it stands, in page-aligned windows.
  const off_t at = lseek(fd, 0, SEEK_CUR);
  if (at != 0) return false;
  bool expected = false;
  if (!gMapping.compare_exchange_strong(expected, true)) return false;
  struct sigaction action {};
  action.sa_sigaction = OnSigbus;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  if (sigaction(SIGBUS, &action, &gPreviousSigbus) != 0) {
    gMapping.store(false);
    return false;
  }
  gWindowCut.store(false);
  size_ = static_cast<unsigned long long>(status.st_size);
  return true;
#endif
}

void InputWindows::Unmap() {
#ifndef _WIN32
  if (!window_) return;
  gWindowBegin.store(nullptr);
  gWindowEnd.store(nullptr);
  munmap(window_, windowSize_);
  window_ = nullptr;
#endif
}

std::ptrdiff_t InputWindows::Next(const char*& data) {
  if (!started_) {
    started_ = true;
    mapping_ = StartMapping();
  }
#ifndef _WIN32
  if (mapping_) {
    Unmap();
    if (gWindowCut.exchange(false)) {
      file_.error_ = EIO;  // the file was cut short under the last window
      return -1;
    }
    if (offset_ >= size_) return 0;
    const unsigned long long left = size_ - offset_;
    windowSize_ = left < mapSize_ ? static_cast<std::size_t>(left) : mapSize_;
    // Populated at once: one call instead of a page fault every few pages.
    void* const mapped = mmap(nullptr, windowSize_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fileno(file_.file_),
                              static_cast<off_t>(offset_));
    if (mapped == MAP_FAILED) {
      file_.error_ = errno ? errno : EIO;
      return -1;
    }
    window_ = static_cast<char*>(mapped);
    gWindowBegin.store(window_);
    gWindowEnd.store(window_ + windowSize_);
    offset_ += windowSize_;
    data = window_;
    return static_cast<std::ptrdiff_t>(windowSize_);
  }
#endif
  if (buffer_.size() != readSize_) buffer_.resize(readSize_);
  const std::ptrdiff_t got = file_.Read(buffer_.data(), buffer_.size());
  data = buffer_.data();
  return got;
}
