// Helpers for fault tests: what a folder holds, byte for byte, and the system's ways to make a file fail:
// a child under a file-size limit on Linux, a file held open elsewhere with no sharing on Windows.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

// Every entry below a folder by relative path: "folder", "file:" and the bytes, or "link:" and the target.
inline std::map<std::string, std::string> Snapshot(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> entries;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::u8string relative = it->path().lexically_relative(root).u8string();
    std::string& entry = entries[std::string(relative.begin(), relative.end())];
    if (it->is_symlink()) {
      entry = "link:" + fs::read_symlink(it->path()).string();
    } else if (it->is_directory()) {
      entry = "folder";
    } else {
      std::ifstream in(it->path(), std::ios::binary);
      entry = "file:" + std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  return entries;
}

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
inline ChildResult RunWithFileSizeLimit(rlim_t maxFileBytes, const std::function<std::string()>& operation) {
  int channel[2];
  if (pipe(channel) != 0) std::abort();
  const pid_t child = fork();
  if (child < 0) std::abort();
  if (child == 0) {
    close(channel[0]);
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{maxFileBytes, maxFileBytes};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
    const std::string text = operation();
    for (std::size_t sent = 0; sent < text.size();) {
      const ssize_t wrote = write(channel[1], text.data() + sent, text.size() - sent);
      if (wrote <= 0) _exit(4);
      sent += static_cast<std::size_t>(wrote);
    }
    _exit(0);
  }
  close(channel[1]);
  ChildResult result;
  char block[4096];
  for (ssize_t got; (got = read(channel[0], block, sizeof block)) > 0;) result.output.append(block, static_cast<std::size_t>(got));
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  result.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}
#endif
