// The crawl journal: one line per event, "Q address" queued, "D address" done, "F address" failed,
// "R" a round finished; read back on the next start.
#include "crawl_state.h"

#include <iterator>
#include <string_view>
#include <system_error>

#include "file_io.h"

namespace {

// Open demands this exact first line, so changing it makes existing journals unreadable. Its "#"
// lets the reading loop skip it.
constexpr std::string_view kHeader = "# hakobinger-cli download state 1";

}  // namespace

// Rebuilds status_ by replaying the journal's lines in order, then either goes on with that round
// or starts a new one. It must come before any call that appends, since it opens out_.
bool CrawlState::Open(const std::filesystem::path& journal, const std::vector<std::string>& seeds, std::string& error) {
  path_ = journal;
  std::vector<std::string> order;  // queued addresses, first queueing first
  bool roundOpen = false;
  std::string text;
  {
    // A missing file reads as empty text, which leads to a new round. The block closes the file
    // before it is cut or replaced below.
    std::ifstream in(journal, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  // A line the last run was writing when it stopped has no LF yet: it is left out, and cut off below.
  const std::size_t whole = text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1;
  // Refused before anything is written, so a file of another kind under this name stays untouched.
  if (!text.empty() && !std::string_view(text).starts_with(std::string(kHeader) + "\n")) {
    error = PathToUtf8(journal) + ": not a download state file";
    return false;
  }
  for (std::size_t at = 0; at < whole;) {
    const std::size_t end = text.find('\n', at);
    const std::string_view line = std::string_view(text).substr(at, end - at);
    at = end + 1;
    if (line.empty() || line[0] == '#') continue;
    // The last event line decides: "R" at the end means a finished round, and any event after it
    // opens one again.
    roundOpen = line[0] != 'R';
    if (line[0] == 'R' || line.size() < 3) continue;
    const std::string address(line.substr(2));
    switch (line[0]) {
      case 'Q':
        if (status_.emplace(address, Status::Queued).second) order.push_back(address);
        break;
      // Also sets an address that has no "Q" line, as in a journal rewritten for a new round.
      case 'D': status_[address] = Status::Done; break;
      case 'F': status_[address] = Status::Failed; break;
      default: break;
    }
  }
  std::error_code ignored;
  std::filesystem::create_directories(journal.parent_path(), ignored);
  if (roundOpen) {
    // Without the cut, the next appended event would run on from the broken line and both would be
    // misread.
    if (whole < text.size()) std::filesystem::resize_file(journal, whole, ignored);
    for (const std::string& address : order) {
      if (status_[address] == Status::Queued) queue_.push_back(address);
    }
    out_.open(journal, std::ios::binary | std::ios::app);
  } else {
    // A new round: only what is done is kept, written whole under a temporary name first.
    std::unordered_map<std::string, Status> done;
    for (const auto& [address, status] : status_) {
      // Queued and failed addresses are dropped here, so Queue takes them as new when a link to
      // them turns up.
      if (status == Status::Done) done.emplace(address, status);
    }
    status_ = std::move(done);
    std::filesystem::path fresh = journal;
    fresh += ".new";
    {
      std::ofstream rewrite(fresh, std::ios::binary | std::ios::trunc);
      rewrite << kHeader << '\n';
      for (const auto& [address, status] : status_) rewrite << "D " << address << '\n';
      // Flushed before the test, so that an error in writing buffered data shows there.
      rewrite.flush();
      if (!rewrite) {
        error = "cannot write " + PathToUtf8(fresh);
        return false;
      }
    }
    int code = 0;
    // The old journal stays as it was up to this point, so a failure before it loses nothing.
    if (!RenameReplacing(fresh, journal, code)) {
      error = PathToUtf8(journal) + ": " + SystemReason(code);
      return false;
    }
    out_.open(journal, std::ios::binary | std::ios::app);
    for (const std::string& seed : seeds) {
      // A seed done in an earlier round would be refused by Queue as known.
      status_.erase(seed);
      Queue(seed);
    }
  }
  if (!out_) {
    error = "cannot write " + PathToUtf8(journal);
    return false;
  }
  return writeOk_;
}

void CrawlState::Append(char kind, const std::string& address) {
  out_ << kind;
  if (!address.empty()) out_ << ' ' << address;
  out_ << '\n';
  out_.flush();  // a crash loses at most the line being written
  // Never set back to true: one lost line is enough to make the journal incomplete.
  if (!out_) writeOk_ = false;
}

bool CrawlState::Queue(const std::string& address) {
  // One step tests and inserts. An address known in any status is refused, a failed one too, so it
  // is not tried twice in a round.
  if (!status_.emplace(address, Status::Queued).second) return false;
  queue_.push_back(address);
  Append('Q', address);
  return true;
}

bool CrawlState::Next(std::string& address) {
  while (!queue_.empty()) {
    address = std::move(queue_.front());
    queue_.pop_front();
    // An address marked while it waited is passed over. The one returned keeps the status Queued
    // until the caller marks it.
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

// Must be the round's last event, as Open goes by the final line.
void CrawlState::FinishRound() { Append('R', ""); }

bool CrawlState::IsDone(const std::string& address) const {
  const auto found = status_.find(address);
  return found != status_.end() && found->second == Status::Done;
}

bool CrawlState::IsPending(const std::string& address) const {
  const auto found = status_.find(address);
  // False for an unknown address as well as a failed one.
  return found != status_.end() && found->second != Status::Failed;
}
