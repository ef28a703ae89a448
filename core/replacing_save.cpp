// The temporary name is the target's with random bits and a counter, created exclusively and announced to the interrupt handler; write-back starts every 4 MB.
#include "replacing_save.h"

#include <atomic>
#include <cstdio>
#include <system_error>
#include <utility>

#include "system_files.h"

namespace fs = std::filesystem;

namespace {

// The rename writes back whatever of the new file is still only in memory before it returns
// (ext4 does, to keep the replaced file from being lost in a crash); started every few MB while
// the file is written, that writeback runs beside the writing instead of after it.
constexpr std::size_t kWritebackStep = 4 * 1024 * 1024;

constexpr std::string_view kTemporaryMark = ".tmp-";

// A name beside the target that no one can guess in advance (64 random bits), so that no link
// can be planted at it; beside it, so the rename stays within one file system and replaces the
// target in one step. Open creates it exclusively all the same.
fs::path CandidateBeside(const fs::path& target) {
  static std::atomic<unsigned> counter = 0;
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, "%.*s%llx-%x", static_cast<int>(kTemporaryMark.size()), kTemporaryMark.data(),
                static_cast<unsigned long long>(system_files::RandomBits()), ++counter);
  fs::path candidate = target;
  candidate += suffix;
  return candidate;
}

bool IsLowerHex(std::string_view digits) {
  if (digits.empty()) return false;
  for (const char c : digits) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

bool IsReplacingSaveTemporaryName(std::string_view name) {
  const std::size_t at = name.rfind(kTemporaryMark);
  if (at == std::string_view::npos || at == 0) return false;
  const std::string_view tail = name.substr(at + kTemporaryMark.size());
  const std::size_t dash = tail.find('-');
  return dash != std::string_view::npos && IsLowerHex(tail.substr(0, dash)) && IsLowerHex(tail.substr(dash + 1));
}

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
