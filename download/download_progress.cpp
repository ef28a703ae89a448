// DownloadProgress: how far a run of downloads is, as one line kept up to date on a terminal or a line per file to a pipe; then the summary.
#include "download_progress.h"

#include <cstdio>
#include <ostream>

#include "number_text.h"

namespace {

std::string_view StateWords(FileState state) {
  switch (state) {
    case FileState::Downloaded: return "取得 / got";
    case FileState::AlreadyThere: return "既存 / already there";
    case FileState::Missing: return "元にない / missing";
    case FileState::Failed: return "失敗 / failed";
  }
  return {};
}

}  // namespace

std::string DurationText(std::chrono::seconds duration) {
  const long long total = std::max<long long>(0, duration.count());
  char text[32];
  if (total >= 3600)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
  else
    std::snprintf(text, sizeof text, "%lld:%02lld", total / 60, total % 60);
  return text;
}

std::string SizeText(std::uint64_t bytes) {
  if (bytes < 1024) return Grouped(bytes) + " B";
  char text[32];
  const double kb = static_cast<double>(bytes) / 1024.0;
  if (kb < 1024.0) std::snprintf(text, sizeof text, "%.1f KB", kb);
  else if (kb < 1024.0 * 1024.0) std::snprintf(text, sizeof text, "%.1f MB", kb / 1024.0);
  else std::snprintf(text, sizeof text, "%.2f GB", kb / 1024.0 / 1024.0);
  return text;
}

DownloadProgress::DownloadProgress(std::ostream& out, bool terminal, std::uint64_t total, Clock clock)
    : out_(out), terminal_(terminal), total_(total), clock_(std::move(clock)) {
  if (!clock_) clock_ = [] { return std::chrono::steady_clock::now(); };
  start_ = clock_();
  lastFlush_ = start_ - std::chrono::seconds(1);
}

std::string DownloadProgress::StatusLine() const {
  std::string line = Grouped(tally_.done()) + "/" + Grouped(total_) + "  " + SizeText(tally_.bytes) +
                     "  失敗 / failed " + Grouped(tally_.failed + tally_.missing);
  // The time left, from the pace of the files that took a request so far.
  const std::uint64_t left = total_ - std::min(total_, tally_.done());
  if (fetched_ > 0 && left > 0) {
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(clock_() - start_);
    const auto each = spent / static_cast<long long>(fetched_);
    line += "  残り / left " + DurationText(std::chrono::duration_cast<std::chrono::seconds>(each * static_cast<long long>(left)));
  }
  return line;
}

void DownloadProgress::Finished(std::string_view address, FileState state, std::uint64_t bytes, std::string_view reason) {
  switch (state) {
    case FileState::Downloaded: ++tally_.downloaded, tally_.bytes += bytes; break;
    case FileState::AlreadyThere: ++tally_.alreadyThere; break;
    case FileState::Missing: ++tally_.missing; break;
    case FileState::Failed: ++tally_.failed; break;
  }
  if (state != FileState::AlreadyThere) ++fetched_;
  if (state == FileState::Missing || state == FileState::Failed)
    tally_.notThere.push_back(std::string(address) + (reason.empty() ? "" : "  " + std::string(reason)));
  if (terminal_) {
    // Back to the line's start, the status, then the rest of the old line cleared.
    out_ << '\r' << StatusLine() << "\x1b[K" << std::flush;
    lineOpen_ = true;
    return;
  }
  out_ << "[" << Grouped(tally_.done()) << "/" << Grouped(total_) << "] " << StateWords(state);
  if (state == FileState::Downloaded) out_ << " " << Grouped(bytes) << " bytes";
  out_ << "  " << address;
  if (!reason.empty()) out_ << "  (" << reason << ")";
  out_ << "\n";
  // A reader of the pipe sees each line within a tenth of a second, without a write per file
  // when they come faster than that (a server of one's own with --wait 0).
  const auto now = clock_();
  if (now - lastFlush_ >= std::chrono::milliseconds(100)) {
    out_ << std::flush;
    lastFlush_ = now;
  }
}

void DownloadProgress::End() {
  if (lineOpen_) out_ << "\n";
  out_ << std::flush;
  lineOpen_ = false;
}

std::string DownloadSummaryText(const DownloadTally& tally) {
  std::string text;
  text += "ダウンロードした / downloaded: " + Grouped(tally.downloaded) + " (" + SizeText(tally.bytes) + ")\n";
  text += "前からあった / already there: " + Grouped(tally.alreadyThere) + "\n";
  text += "元にない (404) / missing at the source: " + Grouped(tally.missing) + "\n";
  text += "失敗 / failed: " + Grouped(tally.failed) + "\n";
  if (!tally.notThere.empty()) {
    text += "まだないもの / not there:\n";
    for (const std::string& line : tally.notThere) text += "  " + line + "\n";
  }
  return text;
}
