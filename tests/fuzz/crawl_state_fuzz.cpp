// Fuzz target: CrawlState::Open on any journal queues only addresses that the journal or the seeds hold, keeps only what `keep` takes, reads a cut journal as its whole lines, and leaves a journal it reads again.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "crawl_state.h"
#include "file_io.h"
#include "fuzz_scratch.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeader = "# hakobinger-cli download state 1\n";
const std::vector<std::string> kSeeds = {"https://fanblogs.jp/blog/", "https://fanblogs.jp/blog/index.rdf"};
// The articles, as the download keeps them from round to round; the listing pages are read again.
bool IsKept(const std::string& address) { return address.find("/archive/") != std::string::npos; }

// Every address the journal's lines could name: what follows a line's first two bytes.
std::set<std::string> AddressesIn(std::string_view journal) {
  std::set<std::string> addresses;
  for (std::size_t at = 0; at < journal.size();) {
    std::size_t end = journal.find('\n', at);
    if (end == std::string_view::npos) end = journal.size();
    const std::string_view line = journal.substr(at, end - at);
    if (line.size() > 2) addresses.emplace(line.substr(2));
    at = end + 1;
  }
  return addresses;
}

// What a state says: whether it opened, then each queued address in order with what is known of it.
struct Reading {
  bool opened = false;
  std::vector<std::string> queued;
  std::vector<bool> doneBefore;  // of every address the journal names, in the set's order
};

Reading Open(const fs::path& journal, const std::set<std::string>& named) {
  Reading reading;
  CrawlState state;
  std::string error;
  reading.opened = state.Open(journal, kSeeds, IsKept, error);
  fuzz::Check(reading.opened == error.empty(), "Open's result and its error disagree: " + error);
  if (!reading.opened) return reading;
  for (const std::string& address : named) {
    reading.doneBefore.push_back(state.DoneBefore(address));
    fuzz::Check(!state.DoneBefore(address) || IsKept(address), "a done address kept that keep does not take: " + address);
  }
  for (std::string address; state.Next(address);) reading.queued.push_back(address);
  return reading;
}

Reading OpenBytes(const fs::path& folder, std::string_view bytes, const std::set<std::string>& named) {
  fs::create_directories(folder);
  const fs::path journal = folder / "hakobinger-download.txt";
  fuzz::Write(journal, bytes);
  return Open(journal, named);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const fs::path root = fuzz::FreshScratch();
  const bool withHeader = input.ConsumeBool();
  const std::size_t cutFrom = input.ConsumeIntegral<std::uint16_t>();
  const std::string bytes = (withHeader ? std::string(kHeader) : std::string()) + input.ConsumeRemainingBytesAsString();
  const std::set<std::string> named = AddressesIn(bytes);

  const fs::path folder = root / "whole";
  const Reading reading = OpenBytes(folder, bytes, named);
  if (reading.opened) {
    std::set<std::string> known = named;
    known.insert(kSeeds.begin(), kSeeds.end());
    std::set<std::string> seen;
    for (const std::string& address : reading.queued) {
      fuzz::Check(known.count(address) != 0, "an address that neither the journal nor the seeds hold: " + address);
      fuzz::Check(address.find('\n') == std::string::npos && !address.empty(), "an address with a line end: " + address);
      fuzz::Check(seen.insert(address).second, "an address queued twice: " + address);
    }
    // What the reader left is a journal it reads: the round it started goes on with the same queue.
    const std::string left = fuzz::Read(folder / "hakobinger-download.txt");
    fuzz::Check(left.starts_with(kHeader), "the journal left has no header");
    fuzz::Check(fuzz::Listing(folder) == std::set<std::string>{"hakobinger-download.txt"}, "Open left another file");
    const Reading again = Open(folder / "hakobinger-download.txt", named);
    fuzz::Check(again.opened, "the journal Open left cannot be opened again");
    fuzz::Check(again.queued == reading.queued && again.doneBefore == reading.doneBefore,
                "the journal Open left reads otherwise");
  }

  // A run killed while it appended a line: the journal cut anywhere after its first line (which
  // is written whole, with the file) reads as its whole lines.
  const std::size_t cut = bytes.empty() ? 0 : cutFrom % (bytes.size() + 1);
  const std::string_view cutBytes = std::string_view(bytes).substr(0, cut);
  const std::size_t lastLineEnd = cutBytes.rfind('\n');
  if (lastLineEnd == std::string_view::npos || lastLineEnd + 1 == cutBytes.size()) return 0;  // nothing cut off
  const std::string_view wholeLines = cutBytes.substr(0, lastLineEnd + 1);
  const Reading ofCut = OpenBytes(root / "cut", cutBytes, named);
  const Reading ofWholeLines = OpenBytes(root / "lines", wholeLines, named);
  fuzz::Check(ofCut.opened == ofWholeLines.opened && ofCut.queued == ofWholeLines.queued && ofCut.doneBefore == ofWholeLines.doneBefore,
              "a half line at the end changed what the whole lines before it say");
  return 0;
}
