// DownloadProgress: how far a run of downloads is, as one line kept up to date on a terminal or a line per file to a pipe; then the summary.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// What became of one address.
enum class FileState {
  Downloaded,    // fetched and accepted in this run
  AlreadyThere,  // a run before this one got it
  Missing,       // the source answered 404 or 410
  Failed,        // anything else: refused, not an image, tries used up
};

struct DownloadTally {
  std::uint64_t downloaded = 0, alreadyThere = 0, missing = 0, failed = 0;
  std::uint64_t bytes = 0;  // of the files downloaded in this run
  std::vector<std::string> notThere;  // "address  reason" of each missing or failed one, in order

  std::uint64_t done() const { return downloaded + alreadyThere + missing + failed; }
  bool whole() const { return missing == 0 && failed == 0; }
};

class DownloadProgress {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  // terminal: one line rewritten in place; otherwise one line per file, for logs and pipes.
  DownloadProgress(std::ostream& out, bool terminal, std::uint64_t total, Clock clock = {});

  // A crawl learns its total as it goes.
  void SetTotal(std::uint64_t total) { total_ = total; }
  // One address is through; reason says why it is missing or failed.
  void Finished(std::string_view address, FileState state, std::uint64_t bytes, std::string_view reason = {});
  // Ends the line in place, if any, so that what comes after starts on a line of its own.
  void End();

  const DownloadTally& tally() const { return tally_; }

 private:
  std::string StatusLine() const;

  std::ostream& out_;
  bool terminal_;
  std::uint64_t total_;
  Clock clock_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastFlush_;
  std::uint64_t fetched_ = 0;  // those that took a request, for the time left
  DownloadTally tally_;
  bool lineOpen_ = false;
};

// The summary after the run, in Japanese and English, one LF-ended line each; what is not there is listed.
std::string DownloadSummaryText(const DownloadTally& tally);

// "1:05" or "1:02:05".
std::string DurationText(std::chrono::seconds duration);
// "20,480 B", "1.5 KB", "2.3 MB" (1 KB = 1,024 bytes).
std::string SizeText(std::uint64_t bytes);
