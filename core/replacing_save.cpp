// The temporary name is the target's with a stamp and a counter, created exclusively and announced to the interrupt handler; write-back starts every 4 MB.
#include "replacing_save.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

// The rename writes back whatever of the new file is still only in memory before it returns
// (ext4 does, to keep the replaced file from being lost in a crash); started every few MB while
// the file is written, that writeback runs beside the writing instead of after it.
constexpr std::size_t kWritebackStep = 4 * 1024 * 1024;

// A name beside the target that nothing holds yet; beside it, so the rename stays within one
// file system and replaces the target in one step.
fs::path CandidateBeside(const fs::path& target) {
  static unsigned counter = 0;
  const auto stamp = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  for (;;) {
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".tmp-%llx-%x", stamp, ++counter);
    fs::path candidate = target;
    candidate += suffix;
    std::error_code ignored;
    if (!fs::exists(fs::symlink_status(candidate, ignored))) return candidate;
  }
}

}  // namespace

ReplacingSave::ReplacingSave(fs::path target, std::size_t bufferSize)
    : target_(std::move(target)), output_(bufferSize) {}

ReplacingSave::~ReplacingSave() {
  if (created_ && !committed_) {
    output_.Close();  // closed before it is removed, as some systems insist
    std::error_code ignored;
    fs::remove(temporary_, ignored);
  }
  notice_.Withdraw();
}

bool ReplacingSave::Open() {
  std::error_code ignored;
  if (fs::is_directory(fs::symlink_status(target_, ignored))) {
    error_ = kErrorIsFolder;
    return false;
  }
  // Created exclusively: a name that turned up since the check, even as a link, is not written through.
  for (int attempt = 0; attempt < 100; ++attempt) {
    // The handler may read the path at any moment while it is announced: the string is changed
    // only while it is not, and it is announced before the file exists.
    notice_.Withdraw();
    temporary_ = CandidateBeside(target_);
    notice_.Announce(temporary_.c_str());
    if (output_.OpenNew(temporary_)) {
      created_ = true;
      output_.StartWritebackEvery(kWritebackStep);
      return true;
    }
    if (output_.error() != kErrorNameTaken) break;
  }
  notice_.Withdraw();
  return false;
}

bool ReplacingSave::Retarget(fs::path target) {
  target_ = std::move(target);
  std::error_code ignored;
  if (!fs::is_directory(fs::symlink_status(target_, ignored))) return true;
  error_ = kErrorIsFolder;
  return false;
}

bool ReplacingSave::Commit() {
  if (!created_ || !output_.Close()) return false;
  int renameError = 0;
  if (!RenameReplacing(temporary_, target_, renameError)) {
    renameReason_ = SystemReason(renameError);
    return false;
  }
  committed_ = true;
  notice_.Withdraw();
  return true;
}

std::string ReplacingSave::Reason() const {
  if (output_.failed()) return SystemReason(output_.error());
  if (!renameReason_.empty()) return renameReason_;
  return SystemReason(error_ ? error_ : LastSystemError());
}
