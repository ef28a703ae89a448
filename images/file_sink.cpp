// FileSink: a download written under a temporary name beside its file and renamed into place only when accepted.
#include "file_sink.h"

namespace {

constexpr std::size_t kHeadBytes = 4096;  // enough for an SVG prolog with a doctype of entities
// Images are small: a buffer this size writes most of them in one go without holding much.
constexpr std::size_t kBufferBytes = 64 * 1024;

}  // namespace

bool FileSink::Open(const std::filesystem::path& target) {
  target_ = target;
  return Restart();
}

bool FileSink::Restart() {
  save_.reset();  // an earlier try's temporary file goes first
  save_ = std::make_unique<ReplacingSave>(target_, kBufferBytes);
  digest_.HexDigest();  // the digest starts afresh
  size_ = 0;
  head_.clear();
  if (save_->Open()) return true;
  reason_ = save_->Reason();
  return false;
}

bool FileSink::Write(std::string_view piece) {
  if (!save_) return false;
  if (head_.size() < kHeadBytes) head_.append(piece.substr(0, kHeadBytes - head_.size()));
  digest_.Add(piece);
  size_ += piece.size();
  if (save_->output().Write(piece)) return true;
  reason_ = save_->Reason();
  return false;
}

bool FileSink::Commit() {
  if (save_ && save_->Commit()) return true;
  if (save_) reason_ = save_->Reason();
  return false;
}

void FileSink::Discard() { save_.reset(); }
