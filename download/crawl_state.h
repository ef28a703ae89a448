// What a download has queued and done, kept in a journal file in the download folder so that a
// stopped run goes on where it stopped and a later run fetches nothing it has already.
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "file_io.h"

class CrawlState {
 public:
  enum class Status { Queued, Done, Failed };
  // Which done addresses outlive their round: the articles saved, never the pages read for links.
  using Keep = std::function<bool(const std::string& address)>;

  // Reads the journal (a missing one is an empty state); a link at its name is refused, never
  // followed. The folder it is in must exist. After a whole run, or with no journal, a
  // new round starts: of the earlier rounds only the done addresses that `keep` takes are kept,
  // as saved before, and the seeds are queued. Otherwise the round a stopped run left goes on with
  // what it had queued, then what it failed on and the done addresses that `keep` takes, queued
  // again so that each is tried, or looked at on disk, once more. False with error set when the
  // journal cannot be read or written.
  bool Open(const std::filesystem::path& journal, const std::vector<std::string>& seeds, const Keep& keep,
            std::string& error);

  // Queues an address not seen in this round; false if known.
  bool Queue(const std::string& address);
  // The next queued address, in the order queued; false when none is left.
  bool Next(std::string& address);
  void MarkDone(const std::string& address);
  void MarkFailed(const std::string& address);
  // Every address was handled: the next Open starts a new round.
  void FinishRound();

  // Queued or done in this round, not failed.
  bool IsPending(const std::string& address) const;
  // Kept from an earlier round, or done in this round before this run.
  bool DoneBefore(const std::string& address) const { return before_.count(address) != 0; }
  std::size_t QueuedCount() const { return queue_.size(); }
  // How many queued addresses pass the test.
  template <typename Test>
  std::size_t CountQueued(Test&& test) const {
    std::size_t count = 0;
    for (const std::string& address : queue_) count += test(address);
    return count;
  }
  // False once a journal write failed (a full disk): the caller stops, the journal stays readable.
  bool ok() const { return writeOk_; }
  const std::filesystem::path& path() const { return path_; }
  // The journal's path and why its write failed.
  std::string failure() const { return PathToUtf8(path_) + ": " + SystemReason(out_.error()); }

 private:
  void Append(char kind, const std::string& address);

  std::filesystem::path path_;
  OutputFile out_{0};  // unbuffered: each line is one write, whole or not there after a crash
  std::unordered_map<std::string, Status> status_;  // of this round
  std::unordered_set<std::string> before_;
  std::deque<std::string> queue_;
  bool writeOk_ = true;
};
