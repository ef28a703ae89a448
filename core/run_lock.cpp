// The lock is the system's own (flock on Linux, a handle without sharing on Windows), so a crashed run never leaves it taken.
#include "run_lock.h"

#include "file_io.h"
#include "system_files.h"

RunLockResult FolderRunLock::Take(const std::filesystem::path& folder) {
  Release();
  const std::filesystem::path lockFile = folder / PathFromUtf8(RunLockName);
  int error = 0;
  handle_ = system_files::TakeFileLock(lockFile, error);
  if (handle_ >= 0) {
    file_ = lockFile;
    return {};
  }
  const std::string shown = PathToUtf8(folder);
  if (error == kErrorLockHeld) {
    return {RunLockOutcome::Busy,
            "別のダウンロードが " + shown + " に書いています / another download is writing in " + shown, "", ""};
  }
  const std::string reason = SystemReason(error);
  return {RunLockOutcome::Failed,
          "フォルダをロックできません / cannot lock the folder " + shown + ": " + PathToUtf8(lockFile) + ": " + reason,
          PathToUtf8(lockFile), reason};
}

void FolderRunLock::Release() {
  if (handle_ < 0) return;
  system_files::ReleaseFileLock(file_, handle_);
  handle_ = -1;
  file_.clear();
}
