// The exports told their folder: the merged file read there, the import files written there, the current directory untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "archive_merge.h"
#include "expected_messages.h"
#include "fault_support.h"
#include "file_io.h"
#include "final_export.h"
#include "scratch_directory.h"
#include "split_export.h"

namespace fs = std::filesystem;

namespace {

std::string Entry(int n) {
  return "TITLE: " + std::to_string(n) + "\r\nDATE: 04/01/2012 12:00:00\r\n-----\r\nBODY:\r\nx\r\n-----\r\n--------\r\n";
}

// The folder the exports are told, and a current directory elsewhere holding a merged file of its
// own: an export that read or wrote the current directory shows in either.
class ExportFolder : public testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(In(MergedFileName), Entry(1) + Entry(2) + Entry(3));
    WriteBytes(current_.path() / PathFromUtf8(MergedFileName), "not the folder's merged file\r\n");
    currentBefore_ = Snapshot(current_.path());
  }
  void TearDown() override { EXPECT_EQ(Snapshot(current_.path()), currentBefore_) << "the current directory changed"; }

  fs::path In(std::string_view name) const { return folder_.path() / PathFromUtf8(name); }
  WorkingFolder Told() const { return WorkingFolder(folder_.path()); }

  ScratchFolder folder_;
  ScratchDirectory current_;
  std::map<std::string, std::string> currentBefore_;
};

std::string WithLf(std::string text) {
  for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  return text;
}

TEST_F(ExportFolder, TheSingleExportReadsAndWritesInTheFolder) {
  const std::string merged = ReadBytes(In(MergedFileName));
  for (const TargetBlog target : {TargetBlog{1}, TargetBlog{2}}) {
    SCOPED_TRACE(target);
    const ExportResult result = ExportForTarget(target, Told());
    ASSERT_EQ(result.outcome, ExportOutcome::Exported) << result.failedPath << ": " << result.reason;
    EXPECT_EQ(ReadBytes(In(ExportFileName)), target == 1 ? WithLf(merged) : merged);
    EXPECT_EQ(result.writtenPath, PathToUtf8(In(ExportFileName)));
  }
  EXPECT_EQ(Snapshot(folder_.path()).size(), 2u) << "no temporary file is left in the folder";
}

// The parts go to the folder, and the stale parts removed are the folder's: the current
// directory's part of the same name stays.
TEST_F(ExportFolder, TheSplitExportWritesAndRemovesPartsInTheFolder) {
  WriteBytes(In(PartFileName(5)), "stale");
  const ScratchDirectory elsewhere;  // a current directory with a stale part of its own
  WriteBytes(elsewhere.path() / PathFromUtf8(PartFileName(5)), "not the folder's");
  const SplitExportResult result = ExportForTargetInParts(2, {1, 0}, Told());
  ASSERT_EQ(result.outcome, ExportOutcome::Exported) << result.failedPath << ": " << result.reason;
  ASSERT_EQ(result.parts.size(), 3u);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(ReadBytes(In(PartFileName(n))), Entry(n));
  EXPECT_EQ(result.removedStale, std::vector<std::string>{PartFileName(5)});
  EXPECT_FALSE(fs::exists(In(PartFileName(5))));
  EXPECT_EQ(ReadBytes(elsewhere.path() / PathFromUtf8(PartFileName(5))), "not the folder's");
}

// A folder that cannot hold the import file is named itself with the system's reason, whole or in
// parts, and nothing is written; with no destination chosen, nothing is looked at at all.
TEST_F(ExportFolder, AFolderThatIsNotThereFailsWithItsPathAndReason) {
  for (const UnusableFolder& c : UnusableFolders(folder_.path())) {
    SCOPED_TRACE(c.what);
    const auto before = Snapshot(folder_.path());
    const WorkingFolder unusable(c.folder);
    const ExportResult single = ExportForTarget(1, unusable);
    EXPECT_EQ(single.outcome, ExportOutcome::Failed);
    EXPECT_EQ(single.message, expected_message::kExportFailed);
    EXPECT_EQ(single.failedPath, PathToUtf8(c.folder));
    EXPECT_EQ(single.reason, SystemReason(c.error));
    const SplitExportResult parts = ExportForTargetInParts(2, {1, 0}, unusable);
    EXPECT_EQ(parts.outcome, ExportOutcome::Failed);
    EXPECT_EQ(parts.message, "おまじない、失敗しちゃったぜ。\r\ndivorez_uvodez-001.txtが書けなかったから、もう一度おまじないしてみて。");
    EXPECT_EQ(parts.failedPath, PathToUtf8(c.folder));
    EXPECT_EQ(parts.reason, SystemReason(c.error));
    EXPECT_EQ(ExportForTarget(0, unusable).outcome, ExportOutcome::NoTarget);
    EXPECT_EQ(ExportForTargetInParts(0, {1, 0}, unusable).outcome, ExportOutcome::NoTarget);
    EXPECT_EQ(Snapshot(folder_.path()), before);
  }
}

}  // namespace
