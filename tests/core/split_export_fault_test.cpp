// The split export under faults and over large files: no merged file to read, a full disk, lines across many blocks.
#include "split_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "archive_merge.h"
#include "fault_support.h"
#include "file_io.h"
#include "final_export.h"
#include "scratch_directory.h"

namespace {

namespace fs = std::filesystem;

const fs::path kMerged = PathFromUtf8(MergedFileName);
const std::string kEarlier = "an earlier part that must survive a failed split, byte for byte\r\n";

std::string Entry(int n, std::size_t bodyBytes) {
  return "TITLE: 日記" + std::to_string(n) + "\r\nDATE: 04/01/2012 12:00:00\r\n-----\r\nBODY:\r\n" +
         std::string(bodyBytes, 'a') + "\r\n-----\r\n--------\r\n";
}

// Something at the merged file's name that is no regular file fails at once, for the single
// export and the split alike, and nothing is written: a FIFO would otherwise wait for a writer.
TEST(SplitExportFault, AMergedNameThatIsNoRegularFileFailsAtOnce) {
  struct Case {
    const char* what;
    void (*arrange)();
    const char* reason;
  };
  const Case cases[] = {
      {"a FIFO", [] { ASSERT_EQ(mkfifo(kMerged.c_str(), 0600), 0); }, "Not a regular file"},
      {"a link to a device", [] { fs::create_symlink("/dev/zero", kMerged); }, "Not a regular file"},
      {"a folder", [] { fs::create_directory(kMerged); }, "Is a directory"},
  };
  for (const Case& c : cases) {
    for (const TargetBlogInfo& row : TargetBlogRows()) {
      SCOPED_TRACE(std::string(c.what) + ", destination " + std::to_string(row.target));
      ScratchDirectory dir;
      c.arrange();
      WriteBytes(PathFromUtf8(PartFileName(1)), kEarlier);
      const auto before = Snapshot(dir.path());

      const ExportResult single = ExportForTarget(row.target);
      EXPECT_EQ(single.outcome, ExportOutcome::NoMergedFile);
      EXPECT_EQ(single.reason, c.reason);
      const SplitExportResult split = ExportForTargetInParts(row.target, {1, 0});
      EXPECT_EQ(split.outcome, ExportOutcome::NoMergedFile);
      EXPECT_EQ(split.message, single.message);
      EXPECT_EQ(split.failedPath, single.failedPath);
      EXPECT_EQ(split.reason, c.reason);
      EXPECT_EQ(Snapshot(dir.path()), before);
    }
  }
}

// A disk that fills up in the middle of the parts: a file-size limit in a child process. The
// earlier parts stay whole, no temporary part is left, nothing stale is removed.
TEST(SplitExportFault, DiskFullDuringTheSplitKeepsTheEarlierParts) {
  std::string merged;
  // Parts of five entries, about 100 KB each; the third holds one of 300 KB and meets the limit.
  for (int n = 1; n <= 40; ++n) merged += Entry(n, n == 13 ? 300 * 1024 : 20 * 1024);
  for (const TargetBlogInfo& row : TargetBlogRows()) {
    SCOPED_TRACE("destination " + std::to_string(row.target));
    ScratchDirectory dir;
    WriteBytes(kMerged, merged);
    WriteBytes(PathFromUtf8(PartFileName(1)), kEarlier);
    WriteBytes(PathFromUtf8(PartFileName(9)), kEarlier);
    const auto before = Snapshot(dir.path());

    const ChildResult child = RunWithFileSizeLimit(250 * 1024, [&row] {
      const SplitExportResult result = ExportForTargetInParts(row.target, {5, 0});
      return std::to_string(static_cast<int>(result.outcome)) + " " + result.reason;
    });

    ASSERT_TRUE(child.exitedCleanly);
    EXPECT_EQ(child.output, std::to_string(static_cast<int>(ExportOutcome::Failed)) + " File too large");
    EXPECT_TRUE(Snapshot(dir.path()) == before) << "the folder changed";
  }
}

// A merged file of several megabytes, with a lone CR, a CR LF and an entry's end cut at each
// megabyte's edge, and a line longer than a megabyte: the one part is the single export byte for
// byte, and the parts of one entry each hold every byte and every entry.
TEST(SplitExportFault, LongLinesAndLineEndsAtBlockEdgesAreCopiedAsTheSingleExportCopiesThem) {
  constexpr std::size_t kMegabyte = 1 << 20;
  std::string merged;
  int entries = 0;
  const auto fillTo = [&](std::size_t size) {
    while (merged.size() + 200 < size) merged += Entry(++entries, 100);
    merged.append(size - merged.size(), 'b');
  };
  fillTo(kMegabyte - 1);
  merged += "\r\n";  // CR LF across the first edge
  fillTo(2 * kMegabyte - 1);
  merged += "\rc\r\n";  // a lone CR at the second edge
  fillTo(3 * kMegabyte - 4);
  merged += "\r\n--------\r\n";  // an entry's end across the third edge
  ++entries;
  merged += std::string(kMegabyte + 3, 'L') + "\r\n";  // longer than a megabyte
  fillTo(5 * kMegabyte + 100);
  merged += "\r\n--------";  // the last line with no terminator
  ++entries;
  ScratchDirectory dir;
  WriteBytes(kMerged, merged);
  ASSERT_EQ(ExportForTarget(2).outcome, ExportOutcome::Exported);
  const std::string single = ReadBytes(PathFromUtf8(ExportFileName));

  const SplitExportResult whole = ExportForTargetInParts(2, {0, 1ull << 30});
  ASSERT_EQ(whole.outcome, ExportOutcome::Exported) << whole.reason;
  ASSERT_EQ(whole.parts.size(), 1u);
  EXPECT_TRUE(ReadBytes(PathFromUtf8(PartFileName(1))) == single);
  EXPECT_EQ(whole.parts[0].entries, static_cast<std::uint64_t>(entries));

  const SplitExportResult each = ExportForTargetInParts(2, {1, 0});
  ASSERT_EQ(each.outcome, ExportOutcome::Exported) << each.reason;
  EXPECT_EQ(each.parts.size(), static_cast<std::size_t>(entries));
  std::string joined;
  for (const ExportPart& part : each.parts) {
    joined += ReadBytes(PathFromUtf8(part.name));
    EXPECT_EQ(part.entries, 1u) << part.name;
  }
  EXPECT_TRUE(joined == single);
}

}  // namespace
