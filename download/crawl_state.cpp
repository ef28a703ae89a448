// The crawl journal: one line per event, "Q address" queued, "D address" done, "F address" failed,
// "R" a round finished; read back on the next start. A new round's journal starts with the kept
// addresses of the rounds before as "D" lines and an "R".
#include "crawl_state.h"

#include <string_view>
#include <system_error>
#include <unordered_set>

#include "file_io.h"
#include "replacing_save.h"

namespace {

constexpr std::string_view kHeader = "# hakobinger-cli download state 1";
// A journal is a few hundred bytes per address; one far larger is no journal of ours.
constexpr std::size_t kLargestJournal = std::size_t{512} << 20;

// The whole journal, or false with error set; a missing one is empty.
bool ReadJournal(const std::filesystem::path& journal, std::string& text, std::string& error) {
  std::error_code status;
  if (!std::filesystem::exists(std::filesystem::symlink_status(journal, status))) return true;
  InputFile in;
  if (!in.OpenRegularFileNoLink(journal)) {
    error = PathToUtf8(journal) + ": " + SystemReason(in.error());
    return false;
  }
  if (!in.ReadAll(text, kLargestJournal)) {
    error = PathToUtf8(journal) + ": " + SystemReason(in.error());
    return false;
  }
  if (text.size() > kLargestJournal) {
    error = PathToUtf8(journal) + ": not a download state file";
    return false;
  }
  in.Close();
  return true;
}

}  // namespace

bool CrawlState::Open(const std::filesystem::path& journal, const std::vector<std::string>& seeds, const Keep& keep,
                      std::string& error) {
  path_ = journal;
  std::vector<std::string> order;  // this round's addresses, first queueing first
  std::unordered_set<std::string> earlier;
  bool roundOpen = false;
  std::string text;
  if (!ReadJournal(journal, text, error)) return false;
  // A line the last run was writing when it stopped has no LF yet: it is left out, and cut off below.
  const std::size_t whole = text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1;
  if (!text.empty() && !std::string_view(text).starts_with(std::string(kHeader) + "\n")) {
    error = PathToUtf8(journal) + ": not a download state file";
    return false;
  }
  for (std::size_t at = 0; at < whole;) {
    const std::size_t end = text.find('\n', at);
    const std::string_view line = std::string_view(text).substr(at, end - at);
    at = end + 1;
    if (line.empty() || line[0] == '#') continue;
    roundOpen = line[0] != 'R';
    if (line[0] == 'R') {
      for (const auto& [address, status] : status_) {
        if (status == Status::Done && keep(address)) earlier.insert(address);
      }
      status_.clear();
      order.clear();
      continue;
    }
    if (line.size() < 3 || line[1] != ' ') continue;
    const std::string address(line.substr(2));
    switch (line[0]) {
      case 'Q':
        if (status_.emplace(address, Status::Queued).second) order.push_back(address);
        break;
      case 'D':
      case 'F':
        if (status_.emplace(address, Status::Queued).second) order.push_back(address);
        status_[address] = line[0] == 'D' ? Status::Done : Status::Failed;
        break;
      default: break;
    }
  }
  // What is written anew goes whole under a temporary name first, then takes the journal's place.
  const auto rewrite = [&](const std::string& bytes) {
    ReplacingSave save(journal);
    if (save.Open() && save.output().Write(bytes) && save.Commit()) return true;
    error = PathToUtf8(journal) + ": " + save.Reason();
    return false;
  };
  if (roundOpen) {
    // A line the last run was writing when it stopped is cut off.
    if (whole < text.size() && !rewrite(text.substr(0, whole))) return false;
    before_ = std::move(earlier);
    for (const std::string& address : order) {
      Status& status = status_[address];
      if (status == Status::Done && !keep(address)) continue;
      if (status == Status::Done) before_.insert(address);
      status = Status::Queued;
      queue_.push_back(address);
    }
  } else {
    // A new round: only what is kept.
    for (const auto& [address, status] : status_) {
      if (status == Status::Done && keep(address)) earlier.insert(address);
    }
    status_.clear();
    before_ = std::move(earlier);
    std::string fresh = std::string(kHeader) + "\n";
    for (const std::string& address : before_) fresh += "D " + address + "\n";
    if (!rewrite(fresh + "R\n")) return false;
  }
  if (!out_.OpenAppendingNoLink(journal)) {
    error = PathToUtf8(journal) + ": " + SystemReason(out_.error());
    return false;
  }
  if (!roundOpen) {
    for (const std::string& seed : seeds) Queue(seed);
  }
  if (!writeOk_) error = PathToUtf8(journal) + ": " + SystemReason(out_.error());
  return writeOk_;
}

void CrawlState::Append(char kind, const std::string& address) {
  std::string line(1, kind);
  if (!address.empty()) line += " " + address;
  // One write per line: a crash loses at most the line being written.
  if (!out_.Write(line + "\n")) writeOk_ = false;
}

bool CrawlState::Queue(const std::string& address) {
  if (!status_.emplace(address, Status::Queued).second) return false;
  queue_.push_back(address);
  Append('Q', address);
  return true;
}

bool CrawlState::Next(std::string& address) {
  while (!queue_.empty()) {
    address = std::move(queue_.front());
    queue_.pop_front();
    if (status_[address] == Status::Queued) return true;
  }
  return false;
}

void CrawlState::MarkDone(const std::string& address) {
  status_[address] = Status::Done;
  Append('D', address);
}

void CrawlState::MarkFailed(const std::string& address) {
  status_[address] = Status::Failed;
  Append('F', address);
}

void CrawlState::FinishRound() { Append('R', ""); }

bool CrawlState::IsPending(const std::string& address) const {
  const auto found = status_.find(address);
  return found != status_.end() && found->second != Status::Failed;
}
