// Helpers for fault tests: what a folder holds, byte for byte, folders that are not there, and the system's ways
// to make a file fail: a child under a file-size limit on Linux, a file held open elsewhere with no sharing on Windows.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#endif

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Every entry below a folder by relative path: "folder", "file:" and the bytes, "link:" and the target, or "special".
std::map<std::string, std::string> Snapshot(const std::filesystem::path& root);

// A working folder that cannot hold a file, with the code the system gives for it (errno values on
// Linux, GetLastError() values on Windows).
struct UnusableFolder {
  const char* what;
  std::filesystem::path folder;
  int error;
};
// Below root: a folder that is not there, one whose parent is not there either, and a file in a
// folder's place (written here).
std::vector<UnusableFolder> UnusableFolders(const std::filesystem::path& root);

#ifdef _WIN32
// A file opened elsewhere with no sharing, as an editor or a virus scanner may hold it: until it is
// let go, every open of it, write over it and rename onto it fails with a sharing violation.
class HeldFile {
 public:
  explicit HeldFile(const std::filesystem::path& path)
      : handle_(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~HeldFile() { Release(); }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  bool held() const { return handle_ != INVALID_HANDLE_VALUE; }
  void Release() {
    if (held()) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};
#else
struct ChildResult {
  bool exitedCleanly = false;  // false when the child died of a signal (SIGXFSZ not ignored, a crash)
  std::string output;          // what the operation returned
};

// Runs operation in a forked child whose files may not grow beyond maxFileBytes, with SIGXFSZ
// ignored so that a write past the limit fails with EFBIG as on a full disk; returns its text.
ChildResult RunWithFileSizeLimit(rlim_t maxFileBytes, const std::function<std::string()>& operation);
#endif
