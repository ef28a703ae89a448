// FolderRunLock: one run at a time writing in a folder, by a lock file there that the system lets go of when the run ends, however it ends.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// In the folder itself while a run holds it (it holds nothing: only its lock counts); removed as the
// run lets go, so that it never goes up with a folder uploaded whole. A run that dies leaves it
// unlocked, and the next run removes it.
inline constexpr std::string_view RunLockName = "hakobinger.lock";

enum class RunLockOutcome { Taken, Busy, Failed };

struct RunLockResult {
  RunLockOutcome outcome = RunLockOutcome::Taken;
  std::string message;     // for Busy and Failed: one line in Japanese and English that names the folder
  std::string failedPath;  // for Failed: the lock file (UTF-8)
  std::string reason;      // for Failed: the system's reason
};

class FolderRunLock {
 public:
  FolderRunLock() = default;
  FolderRunLock(const FolderRunLock&) = delete;
  FolderRunLock& operator=(const FolderRunLock&) = delete;
  ~FolderRunLock() { Release(); }

  // Takes the lock of folder, which must exist, at once or not at all: Busy when another run (any
  // process, or another FolderRunLock) holds it. A link at the lock file's name is Failed.
  // Use: FolderRunLock lock; if (lock.Take(dir).outcome != RunLockOutcome::Taken) stop with its message.
  RunLockResult Take(const std::filesystem::path& folder);
  void Release();
  bool held() const { return handle_ >= 0; }

 private:
  std::intptr_t handle_ = -1;
  std::filesystem::path file_;  // the lock file, while held
};
