// Fuzz target: ExportForTargetInParts over random merged files, limits and block sizes: the parts joined are the single export.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "archive_merge.h"
#include "file_io.h"
#include "final_export.h"
#include "fuzz_scratch.h"
#include "split_export.h"

namespace {

namespace fs = std::filesystem;

// The first three are shorter than the eight bytes of "--------", so even a separator cannot fit
// in one block.
constexpr std::size_t kBlockSizes[] = {2, 3, 5, 8, 16, 1 << 20};

// The importer's lines of an export: split at LF, a CR before it dropped.
std::vector<std::string> ImporterLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\n') continue;
    std::string line(bytes.substr(start, i - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = i + 1;
  }
  // Bytes after the last LF form a line that keeps its CR: "a\r\nb\r" gives "a" and "b\r". Bytes
  // ending in LF add no empty line.
  if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
  return lines;
}

// CR counts as blank here, because "\r\r\n" leaves a line holding one CR.
bool Blank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const fs::path root = fuzz::FreshScratch();
  const TargetBlog target = input.ConsumeBool() ? 1 : 2;
  SplitLimits limits;
  limits.maxEntries = input.ConsumeIntegralInRange<std::uint64_t>(0, 4);
  limits.maxBytes = input.ConsumeIntegralInRange<std::uint64_t>(0, 160);
  // Zero stands for no limit, as the size check below reads it; with both at zero, one entry per
  // part becomes the limit.
  if (!limits.maxEntries && !limits.maxBytes) limits.maxEntries = 1;
  const std::size_t blockSize = kBlockSizes[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kBlockSizes) - 1)];
  const int stale = input.ConsumeIntegralInRange<int>(0, 3);
  const int folderAt = input.ConsumeIntegralInRange<int>(0, 12);  // a folder in the place of that part, now and then
  const std::string merged = input.ConsumeRemainingBytesAsString();
  fuzz::Write(root / PathFromUtf8(MergedFileName), merged);

  // The single export is the reference for the joined parts. It runs before the folder is listed,
  // so its file belongs to the state a failed split must leave.
  if (ExportForTarget(target).outcome != ExportOutcome::Exported) fuzz::Fail("the single export failed");
  const std::string single = fuzz::Read(root / PathFromUtf8(ExportFileName));
  // With stale at 3 this leaves parts 21, 22 and 23, as if from an earlier, longer split.
  for (int n = 1; n <= stale; ++n) fuzz::Write(root / PathFromUtf8(PartFileName(static_cast<std::size_t>(n) + 20)), "stale");
  // Only 1 to 3 place a folder; 0 and 4 to 12 leave the way free, so most inputs test a split that
  // must succeed.
  if (folderAt >= 1 && folderAt <= 3) fs::create_directory(root / PathFromUtf8(PartFileName(static_cast<std::size_t>(folderAt))));
  const std::set<std::string> before = fuzz::Listing(root);

  const SplitExportResult result = ExportForTargetInParts(target, limits, blockSize);

  // Failure is allowed, not required, when a folder was placed: a folder at part 3 need not matter
  // to a split that yields one part. The listings compare names, not contents.
  if (result.outcome == ExportOutcome::Failed) {
    fuzz::Check(folderAt >= 1 && folderAt <= 3, "the split failed with nothing in its way");
    fuzz::Check(fuzz::Listing(root) == before, "a failed split changed the folder");
    return 0;
  }
  fuzz::Check(result.outcome == ExportOutcome::Exported, "the split did not export");
  fuzz::Check(!result.parts.empty(), "no part written");
  std::string joined;
  std::uint64_t entries = 0;
  for (std::size_t i = 0; i < result.parts.size(); ++i) {
    const ExportPart& part = result.parts[i];
    fuzz::Check(part.name == PartFileName(i + 1), "parts are not numbered in order");
    const std::string bytes = fuzz::Read(root / PathFromUtf8(part.name));
    fuzz::Check(bytes.size() == part.bytes, "a part's size is not what it reports");
    // The limit itself is already too much: with maxBytes 100 a part may hold 99 bytes, unless it
    // is marked oversized.
    if (limits.maxBytes && !part.oversized) fuzz::Check(part.bytes < limits.maxBytes, "a part reaches the size limit");
    if (part.oversized) fuzz::Check(part.entries <= 1 || merged.find('\n') != std::string::npos, "an oversized part holds more than its entry");
    // Every part but the last ends with an entry's end, for the importer.
    if (i + 1 < result.parts.size()) {
      const std::vector<std::string> lines = ImporterLines(bytes);
      // Blank lines may follow the separator: for "x", "--------", "" last goes from 3 to 2 and
      // lines[1] matches. A part of nothing but blank lines ends at 0 and fails.
      std::size_t last = lines.size();
      while (last > 0 && Blank(lines[last - 1])) --last;
      fuzz::Check(last > 0 && lines[last - 1] == "--------", "a part ends inside an entry");
    }
    joined += bytes;
    entries += part.entries;
  }
  fuzz::Check(joined == single, "the parts joined differ from the single export");
  // Lines longer than the block come in pieces; their entries count all the same.
  std::uint64_t expected = 0;
  // Each separator line counts, even with no text before it, so two in a row are two entries.
  for (const std::string& line : ImporterLines(single)) expected += line == "--------";
  fuzz::Check(entries == expected, "the parts' entries differ from the importer's");
  // A stale name may exist only if the split itself got that far: for n = 1, part 21 is accepted
  // once there are at least 21 parts.
  for (int n = 1; n <= stale; ++n)
    fuzz::Check(!fs::exists(root / PathFromUtf8(PartFileName(static_cast<std::size_t>(n) + 20))) ||
                    result.parts.size() >= static_cast<std::size_t>(n) + 20,
                "a stale part stayed");
  return 0;
}
