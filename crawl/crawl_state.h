// What a download has queued and done, kept in a journal file in the download folder so that a
// stopped run goes on where it stopped and a later run fetches nothing it has already.
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

class CrawlState {
 public:
  enum class Status { Queued, Done, Failed };

  // Reads the journal (a missing one is an empty state). After a whole run, or with no journal,
  // a new round starts: the journal is rewritten with what is done, failures are forgotten (to
  // be tried again), and the seeds are queued again even if done. Otherwise the round goes on
  // with what was queued. False with error set when the journal cannot be read or written.
  bool Open(const std::filesystem::path& journal, const std::vector<std::string>& seeds, std::string& error);

  // Queues an address not seen in this round (and not done in an earlier one); false if known.
  bool Queue(const std::string& address);
  // The next queued address, in the order queued; false when none is left.
  bool Next(std::string& address);
  void MarkDone(const std::string& address);
  void MarkFailed(const std::string& address);
  // Every address was handled: the next Open starts a new round.
  void FinishRound();

  bool IsDone(const std::string& address) const;
  // Queued or done in this round (or done in an earlier one), not failed.
  bool IsPending(const std::string& address) const;
  std::size_t QueuedCount() const { return queue_.size(); }
  // How many done addresses pass the test.
  template <typename Test>
  std::size_t CountDone(Test&& test) const {
    std::size_t count = 0;
    for (const auto& [address, status] : status_) count += status == Status::Done && test(address);
    return count;
  }
  // False once a journal write failed (a full disk): the caller stops, the journal stays readable.
  bool ok() const { return writeOk_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  void Append(char kind, const std::string& address);

  std::filesystem::path path_;
  std::ofstream out_;
  std::unordered_map<std::string, Status> status_;
  std::deque<std::string> queue_;
  bool writeOk_ = true;
};
