// The merge under faults: pages that vanish or are folders, a merged file that cannot be made, a full disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "archive_merge.h"
#include "expected_messages.h"
#include "fault_support.h"
#include "file_io.h"
#include "scratch_directory.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBase = "https://fanblogs.jp";
const std::string kMergedName(MergedFileName);
const fs::path kMergedPath = PathFromUtf8(MergedFileName);

// Three article pages in one archive folder; the second is the one the faults hit.
class MergeFault : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories("archive/1");
    fs::create_directories("archive/2");
    fs::create_directories("archive/3");
    WriteBytes("archive/1/0", "one\r\n<img src=\"/a.gif\">\r\n");
    WriteBytes("archive/2/0", "two\r\n");
    WriteBytes("archive/3/0", "three");
    for (const char* page : {"archive/1/0", "archive/2/0", "archive/3/0"}) list_.AddDroppedPath(PathToUtf8(dir_.path() / page));
  }

  // Everything the scratch folder holds but the merged file itself (a temporary file beside it shows).
  std::map<std::string, std::string> Others() const {
    std::map<std::string, std::string> entries = Snapshot(dir_.path());
    entries.erase(kMergedName);
    return entries;
  }

  static void ExpectFailed(const MergeResult& result) {
    EXPECT_EQ(result.outcome, MergeOutcome::Failed);
    EXPECT_EQ(result.message, expected_message::kMergeFailed);
    EXPECT_NE(result.message, expected_message::kMergeMerged);
    EXPECT_FALSE(result.reason.empty());
  }

  ScratchDirectory dir_;
  ArchivePageList list_;
  const std::string firstPage_ = "one\r\n<img src=\"https://fanblogs.jp/a.gif\">\r\n";
  const std::string allPages_ = firstPage_ + "two\r\nthree\r\n";
};

// The second page is gone (deleted, or a folder in its place) by the time the merge runs: the merge
// stops there, keeps the first page's lines, touches no page, and merges whole once the cause is gone.
TEST_F(MergeFault, PageThatCannotBeReadStopsTheMergeAndKeepsWhatCameBefore) {
  struct Case {
    const char* what;
    void (*breakPage)();
  };
  const Case cases[] = {
      {"page deleted after the drop", [] { fs::remove("archive/2/0"); }},
      {"page is a folder", [] {
         fs::remove("archive/2/0");
         fs::create_directory("archive/2/0");
       }},
      {"page is a folder with a file in it",
       [] {
         fs::remove("archive/2/0");
         fs::create_directory("archive/2/0");
         WriteBytes("archive/2/0/x", "x");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes("archive/2/0", "two\r\n");
    WriteBytes(kMergedName, "an earlier merged file, longer than the first page's lines");
    c.breakPage();
    const auto before = Others();

    const MergeResult result = MergeArchivePages(list_, kBase);

    ExpectFailed(result);
    EXPECT_TRUE(result.failedPath.ends_with("archive/2/0")) << result.failedPath;
    EXPECT_EQ(ReadBytes(kMergedName), firstPage_);
    EXPECT_EQ(Others(), before);
    EXPECT_EQ(list_.Count(), 3u);

    fs::remove_all("archive/2/0");
    WriteBytes("archive/2/0", "two\r\n");
    const MergeResult again = MergeArchivePages(list_, kBase);
    EXPECT_EQ(again.outcome, MergeOutcome::Merged);
    EXPECT_EQ(ReadBytes(kMergedName), allPages_);
  }
}

// The merged file's name is held by a folder, or leads to a full disk: nothing anywhere changes.
TEST_F(MergeFault, MergedFileThatCannotBeWrittenChangesNothing) {
  struct Case {
    const char* what;
    void (*occupy)();
  };
  const Case cases[] = {
      {"name held by a folder", [] {
         fs::create_directory(kMergedPath);
         WriteBytes(kMergedPath / "kept", "kept");
       }},
      {"name held by an empty folder", [] { fs::create_directory(kMergedPath); }},
#ifndef _WIN32  // Windows has no /dev/full (nor links for every user): HeldFile below is its fault
      {"name linked to a full disk", [] { fs::create_symlink("/dev/full", kMergedPath); }},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(kMergedPath);
    c.occupy();
    const auto before = Snapshot(dir_.path());

    const MergeResult result = MergeArchivePages(list_, kBase);

    ExpectFailed(result);
    EXPECT_TRUE(result.failedPath.ends_with(kMergedName)) << result.failedPath;
    EXPECT_EQ(Snapshot(dir_.path()), before);
  }
#ifndef _WIN32
  EXPECT_EQ(fs::read_symlink(kMergedPath), "/dev/full");
#endif
}

#ifdef _WIN32
// Windows' way to make a file fail: another program holds it open with no sharing. A held merged
// file stays as it is; a held page stops the merge there with what came before kept.
TEST_F(MergeFault, FileHeldElsewhereStopsTheMerge) {
  WriteBytes(kMergedName, "an earlier merged file");
  {
    HeldFile held(kMergedPath);
    ASSERT_TRUE(held.held());
    const auto before = Snapshot(dir_.path());
    const MergeResult result = MergeArchivePages(list_, kBase);
    ExpectFailed(result);
    EXPECT_TRUE(result.failedPath.ends_with(kMergedName)) << result.failedPath;
    EXPECT_EQ(result.reason, SystemReason(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(Snapshot(dir_.path()), before);
  }
  {
    HeldFile held("archive/2/0");
    ASSERT_TRUE(held.held());
    const auto before = Others();
    const MergeResult result = MergeArchivePages(list_, kBase);
    ExpectFailed(result);
    EXPECT_TRUE(result.failedPath.ends_with("archive/2/0")) << result.failedPath;
    EXPECT_EQ(result.reason, SystemReason(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(ReadBytes(kMergedName), firstPage_);
    EXPECT_EQ(Others(), before);
  }
  EXPECT_EQ(MergeArchivePages(list_, kBase).outcome, MergeOutcome::Merged);
  EXPECT_EQ(ReadBytes(kMergedName), allPages_);
}
#else  // a full disk comes from a file-size limit in a forked child: Linux has both, Windows neither

// A disk that fills up during the merge: a file-size limit in a child process, small enough to stop
// the first block of output, or to stop it in the middle of a later page after blocks went to disk.
TEST_F(MergeFault, DiskFullDuringTheMergeKeepsWhatReachedTheDisk) {
  struct Case {
    const char* what;
    std::size_t pageBytes;
    rlim_t limit;
  };
  const Case cases[] = {
      {"small pages, limit inside the second page", 20, 100},
      {"large pages, limit inside the third page after blocks went to disk", 300 * 1024, 700 * 1024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string expected;
    for (const char* page : {"archive/1/0", "archive/2/0", "archive/3/0"}) {
      const std::string line = std::string(page) + " src=\"/x\" " + std::string(c.pageBytes, 'x');
      WriteBytes(page, line + "\r\n");
      expected += std::string(page) + " src=\"https://fanblogs.jp/x\" " + std::string(c.pageBytes, 'x') + "\r\n";
    }
    fs::remove_all(kMergedPath);
    const auto before = Others();

    const ChildResult child = RunWithFileSizeLimit(c.limit, [this] {
      const MergeResult result = MergeArchivePages(list_, kBase);
      return std::string(result.outcome == MergeOutcome::Failed ? "Failed" : "not Failed") + "\n" + result.message;
    });

    ASSERT_TRUE(child.exitedCleanly);
    EXPECT_EQ(child.output, "Failed\n" + std::string(expected_message::kMergeFailed));
    const std::string merged = ReadBytes(kMergedName);
    EXPECT_EQ(merged.size(), c.limit) << "the bytes written before the disk filled stay";
    EXPECT_EQ(merged, expected.substr(0, merged.size()));
    EXPECT_EQ(Others(), before);
  }
}
#endif

}  // namespace
