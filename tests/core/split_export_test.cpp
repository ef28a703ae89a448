// ExportForTargetInParts: whole import files cut after an entry's end, within the limits, saved whole or not at all.
#include "split_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "archive_merge.h"
#include "file_io.h"
#include "final_export.h"
#include "import_check.h"
#include "rendered_blog.h"
#include "scratch_directory.h"

namespace fs = std::filesystem;

namespace {

const fs::path kMerged = PathFromUtf8(MergedFileName);

std::string Entry(int n, std::size_t bodyBytes = 40) {
  return "TITLE: 日記" + std::to_string(n) + "\r\nDATE: 04/01/2012 12:00:00\r\n-----\r\nBODY:\r\n" +
         std::string(bodyBytes, 'a') + "\r\n-----\r\n--------\r\n";
}

std::set<std::string> Listing() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) names.insert(PathToUtf8(entry.path().filename()));
  return names;
}

std::string Joined(const SplitExportResult& result) {
  std::string all;
  for (const ExportPart& part : result.parts) all += ReadBytes(PathFromUtf8(part.name));
  return all;
}

// Three digits at least; from 1,000 parts on, every number as wide as the largest, so that they sort.
TEST(PartFileName, NumbersThePartsWithThreeDigitsAtLeastAndAllAsWideAsTheLast) {
  EXPECT_EQ(PartFileName(1), "divorez_uvodez-001.txt");
  EXPECT_EQ(PartFileName(42, 999), "divorez_uvodez-042.txt");
  EXPECT_EQ(PartFileName(1000), "divorez_uvodez-1000.txt");
  EXPECT_EQ(PartFileName(1, 1000), "divorez_uvodez-0001.txt");
  EXPECT_EQ(PartFileName(999, 1000), "divorez_uvodez-0999.txt");
  EXPECT_EQ(PartFileName(7, 12345), "divorez_uvodez-00007.txt");
}

// Without a limit that cuts, the one part is the single export byte for byte, odd line ends included.
TEST(ExportForTargetInParts, OnePartIsTheSingleExport) {
  ScratchDirectory scratch;
  const std::string merged = rendered::ToCp932(Entry(1)) + "a\rb\nc\r\n\x81\r\n" + rendered::ToCp932(Entry(2)) + "last";
  WriteBytes(kMerged, merged);
  for (const TargetBlog target : {TargetBlog{1}, TargetBlog{2}}) {
    SCOPED_TRACE(target);
    ASSERT_EQ(ExportForTarget(target).outcome, ExportOutcome::Exported);
    const SplitExportResult result = ExportForTargetInParts(target, {100, 1 << 20});
    ASSERT_EQ(result.outcome, ExportOutcome::Exported);
    ASSERT_EQ(result.parts.size(), 1u);
    EXPECT_EQ(result.parts[0].entries, 2u);
    EXPECT_EQ(ReadBytes(PathFromUtf8(result.parts[0].name)), ReadBytes(ExportFileName));
  }
}

TEST(ExportForTargetInParts, CutsAfterEveryNthEntry) {
  ScratchDirectory scratch;
  ArchivePageList list;
  list.AddDroppedPaths(rendered::SavePages(scratch.path(), rendered::TwentyArticles()));
  ASSERT_EQ(MergeArchivePages(list, "https://fanblogs.jp").outcome, MergeOutcome::Merged);
  for (const TargetBlog target : {TargetBlog{1}, TargetBlog{4}}) {
    SCOPED_TRACE(target);
    ASSERT_EQ(ExportForTarget(target).outcome, ExportOutcome::Exported);
    const SplitExportResult result = ExportForTargetInParts(target, {6, 0});
    ASSERT_EQ(result.outcome, ExportOutcome::Exported);
    std::vector<std::uint64_t> entries;
    std::uint64_t comments = 0;
    for (const ExportPart& part : result.parts) {
      entries.push_back(part.entries);
      EXPECT_EQ(part.bytes, fs::file_size(PathFromUtf8(part.name)));
      EXPECT_FALSE(part.oversized);
      const CheckResult checked = CheckImportFile(PathFromUtf8(part.name), {});
      EXPECT_EQ(checked.errors, 0u) << part.name;
      EXPECT_EQ(checked.summary.entries, part.entries) << part.name;
      comments += checked.summary.comments;
    }
    EXPECT_EQ(entries, (std::vector<std::uint64_t>{6, 6, 6, 2}));
    EXPECT_EQ(comments, 20u);
    EXPECT_EQ(Joined(result), ReadBytes(ExportFileName));
  }
}

TEST(ExportForTargetInParts, KeepsEveryPartUnderTheSizeAndGivesALargerEntryAPartOfItsOwn) {
  ScratchDirectory scratch;
  const std::string small = Entry(0);  // 77 bytes
  std::string merged;
  for (int n = 1; n <= 7; ++n) merged += Entry(n, n == 4 ? 1000 : 40);
  WriteBytes(kMerged, merged);
  const std::uint64_t limit = 3 * small.size() + 1;  // three small entries and a byte to spare
  const SplitExportResult result = ExportForTargetInParts(2, {0, limit});
  ASSERT_EQ(result.outcome, ExportOutcome::Exported);
  std::vector<std::uint64_t> entries;
  for (const ExportPart& part : result.parts) {
    entries.push_back(part.entries);
    EXPECT_EQ(part.oversized, part.bytes >= limit) << part.name;
    EXPECT_TRUE(part.bytes < limit || part.entries == 1) << part.name;
  }
  EXPECT_EQ(entries, (std::vector<std::uint64_t>{3, 1, 3}));
  EXPECT_TRUE(result.parts[1].oversized);
  EXPECT_EQ(Joined(result), merged);
}

// A merged file with LF inside its lines (as merges wrote pages with LF line ends before they
// ended a line at a lone LF) has one line where the importer reads several: its "--------"
// counts, and the part may end after that line.
TEST(ExportForTargetInParts, CountsTheEntriesAnImporterSeesInAPageWithLfLineEnds) {
  ScratchDirectory scratch;
  std::string lfPage = Entry(2);
  for (std::size_t at; (at = lfPage.find("\r\n")) != std::string::npos;) lfPage.replace(at, 2, "\n");
  WriteBytes(kMerged, Entry(1) + lfPage + "\r\n" + Entry(3) + Entry(4));
  for (const TargetBlog target : {TargetBlog{1}, TargetBlog{2}}) {
    const SplitExportResult result = ExportForTargetInParts(target, {2, 0});
    ASSERT_EQ(result.parts.size(), 2u);
    for (const ExportPart& part : result.parts) {
      EXPECT_EQ(part.entries, 2u) << part.name;
      EXPECT_EQ(CheckImportFile(PathFromUtf8(part.name), {}).summary.entries, 2u) << part.name;
    }
  }
}

// The scan passes text 64 bytes a step: an entry's end is found wherever the CR LF before it
// falls against a step's edge, in the last short stretch too.
TEST(ExportForTargetInParts, FindsEveryEntryEndWhereverTheLineBeforeItEnds) {
  ScratchDirectory scratch;
  for (std::size_t before = 0; before < 200; ++before) {
    SCOPED_TRACE(before);
    WriteBytes(kMerged, std::string(before, 'x') + "\r\n--------\r\n" + std::string(20, 'y') + "\r\n--------\r\n");
    ASSERT_EQ(ExportForTarget(4).outcome, ExportOutcome::Exported);
    const SplitExportResult result = ExportForTargetInParts(4, {1, 0});
    ASSERT_EQ(result.outcome, ExportOutcome::Exported);
    ASSERT_EQ(result.parts.size(), 2u);
    EXPECT_EQ(result.parts[0].entries, 1u);
    EXPECT_EQ(result.parts[1].entries, 1u);
    EXPECT_EQ(Joined(result), ReadBytes(ExportFileName));
  }
  // Inside a long line of a page with LF line ends, wherever the "--------" falls.
  for (std::size_t before = 0; before < 200; ++before) {
    SCOPED_TRACE(before);
    WriteBytes(kMerged, "a\r\n" + std::string(before, 'x') + "\n--------\nyy\r\n--------\r\n");
    ASSERT_EQ(ExportForTarget(4).outcome, ExportOutcome::Exported);
    const SplitExportResult result = ExportForTargetInParts(4, {1, 0});
    ASSERT_EQ(result.outcome, ExportOutcome::Exported);
    ASSERT_EQ(result.parts.size(), 1u);
    EXPECT_EQ(result.parts[0].entries, 2u);
    EXPECT_EQ(Joined(result), ReadBytes(ExportFileName));
  }
}

TEST(ExportForTargetInParts, TextAfterTheLastEntryStaysWithTheLastPart) {
  ScratchDirectory scratch;
  WriteBytes(kMerged, Entry(1) + Entry(2) + "left over");
  const SplitExportResult result = ExportForTargetInParts(2, {1, 0});
  ASSERT_EQ(result.parts.size(), 2u);
  EXPECT_EQ(ReadBytes(PathFromUtf8(result.parts[1].name)), Entry(2) + "left over\r\n");
}

TEST(ExportForTargetInParts, AnEmptyMergedFileGivesOneEmptyPart) {
  ScratchDirectory scratch;
  WriteBytes(kMerged, "");
  const SplitExportResult result = ExportForTargetInParts(1, {5, 0});
  ASSERT_EQ(result.parts.size(), 1u);
  EXPECT_EQ(ReadBytes(PathFromUtf8(PartFileName(1))), "");
}

// Parts of an earlier split go, of any width (a split into 1,000 parts or more numbers them
// wider), listed in the order of their numbers; nothing else of a like name goes.
TEST(ExportForTargetInParts, RemovesOnlyStalePartsOfExactlyThePattern) {
  ScratchDirectory scratch;
  WriteBytes(kMerged, Entry(1) + Entry(2));
  for (int n = 5; n >= 1; --n) WriteBytes(PathFromUtf8(PartFileName(n)), "old");
  WriteBytes(PathFromUtf8(PartFileName(4, 1000)), "old");
  WriteBytes(PathFromUtf8(PartFileName(1, 1000)), "old");
  for (const std::string_view keep : std::initializer_list<std::string_view>{"divorez_uvodez-04.txt", "divorez_uvodez-000.txt", "divorez_uvodez-006.txt.bak",
                           "divorez_uvodez-x.txt", ExportFileName})
    WriteBytes(keep, "keep");
  fs::create_directory(PathFromUtf8(PartFileName(7)));

  const SplitExportResult result = ExportForTargetInParts(2, {1, 0});
  ASSERT_EQ(result.outcome, ExportOutcome::Exported);
  EXPECT_EQ(result.removedStale, (std::vector<std::string>{"divorez_uvodez-0001.txt", PartFileName(3),
                                                           "divorez_uvodez-0004.txt", PartFileName(4), PartFileName(5)}));
  EXPECT_EQ(Listing(), (std::set<std::string>{std::string(MergedFileName), PartFileName(1), PartFileName(2), PartFileName(7),
                                              "divorez_uvodez-04.txt", "divorez_uvodez-000.txt", "divorez_uvodez-006.txt.bak",
                                              "divorez_uvodez-x.txt", std::string(ExportFileName)}));
  EXPECT_EQ(ReadBytes(ExportFileName), "keep");
}

// From 1,000 parts on every name has four digits, so that a listing sorts them in order; the
// three-digit parts of an earlier split are stale then, and a folder in the place of a wider name
// fails before any part is renamed.
TEST(ExportForTargetInParts, AThousandPartsAreNumberedAsWideAsTheLast) {
  ScratchDirectory scratch;
  std::string merged;
  for (int n = 1; n <= 1000; ++n) merged += Entry(n, 1);
  WriteBytes(kMerged, merged);
  WriteBytes(PathFromUtf8(PartFileName(1)), "old");
  fs::create_directory(PathFromUtf8(PartFileName(5, 1000)));
  const SplitExportResult blocked = ExportForTargetInParts(2, {1, 0});
  EXPECT_EQ(blocked.outcome, ExportOutcome::Failed);
  EXPECT_NE(blocked.message.find(PartFileName(5, 1000) + "が書けなかった"), std::string::npos) << blocked.message;
  EXPECT_EQ(Listing(), (std::set<std::string>{std::string(MergedFileName), PartFileName(1), PartFileName(5, 1000)}));

  fs::remove(PathFromUtf8(PartFileName(5, 1000)));
  const SplitExportResult result = ExportForTargetInParts(2, {1, 0});
  ASSERT_EQ(result.outcome, ExportOutcome::Exported) << result.reason;
  ASSERT_EQ(result.parts.size(), 1000u);
  EXPECT_EQ(result.parts.front().name, "divorez_uvodez-0001.txt");
  EXPECT_EQ(result.parts[41].name, "divorez_uvodez-0042.txt");
  EXPECT_EQ(result.parts.back().name, "divorez_uvodez-1000.txt");
  EXPECT_EQ(result.removedStale, std::vector<std::string>{PartFileName(1)});
  EXPECT_EQ(ReadBytes(PathFromUtf8(result.parts[41].name)), Entry(42, 1));
  EXPECT_EQ(Listing().size(), 1001u);
}

// A part that cannot be saved: no part changes, no temporary file stays, nothing stale is removed.
TEST(ExportForTargetInParts, AFailureLeavesTheEarlierFilesAsTheyWere) {
  ScratchDirectory scratch;
  WriteBytes(kMerged, Entry(1) + Entry(2) + Entry(3));
  WriteBytes(PathFromUtf8(PartFileName(1)), "earlier 1");
  WriteBytes(PathFromUtf8(PartFileName(4)), "earlier 4");
  fs::create_directory(PathFromUtf8(PartFileName(3)));
  const SplitExportResult result = ExportForTargetInParts(2, {1, 0});
  EXPECT_EQ(result.outcome, ExportOutcome::Failed);
  // The message names the part that could not be written, as the single export's names its file.
  EXPECT_EQ(result.message, "おまじない、失敗しちゃったぜ。\r\ndivorez_uvodez-003.txtが書けなかったから、もう一度おまじないしてみて。");
  EXPECT_NE(result.failedPath.find(PartFileName(3)), std::string::npos);
  EXPECT_FALSE(result.reason.empty());
  EXPECT_TRUE(result.parts.empty());
  EXPECT_EQ(Listing(), (std::set<std::string>{std::string(MergedFileName), PartFileName(1), PartFileName(3), PartFileName(4)}));
  EXPECT_EQ(ReadBytes(PathFromUtf8(PartFileName(1))), "earlier 1");
}

TEST(ExportForTargetInParts, NoTargetAndNoMergedFileTouchNothing) {
  ScratchDirectory scratch;
  EXPECT_EQ(ExportForTargetInParts(0, {1, 0}).outcome, ExportOutcome::NoTarget);
  const SplitExportResult missing = ExportForTargetInParts(1, {1, 0});
  EXPECT_EQ(missing.outcome, ExportOutcome::NoMergedFile);
  EXPECT_FALSE(missing.reason.empty());
  EXPECT_TRUE(Listing().empty());
}

}  // namespace
