// The merge under faults: pages that vanish or are no files, a merged file that cannot be made, a full disk.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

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

// The second page cannot be read by the time the merge runs (deleted, a folder or a FIFO in its
// place): the merge stops there, the earlier merged file stays byte for byte, no page is touched,
// nothing is left beside them, and the merge succeeds whole once the cause is gone.
TEST_F(MergeFault, PageThatCannotBeReadStopsTheMergeAndKeepsTheEarlierMergedFile) {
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
#ifndef _WIN32  // no FIFOs in Windows' file system
      {"page is a FIFO", [] {
         fs::remove("archive/2/0");
         ASSERT_EQ(mkfifo("archive/2/0", 0600), 0);
       }},
#endif
  };
  const std::string earlier = "an earlier merged file, longer than the first page's lines";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(kMergedName, earlier);
    c.breakPage();
    const auto before = Snapshot(dir_.path());

    const MergeResult result = MergeArchivePages(list_, kBase);

    ExpectFailed(result);
    EXPECT_TRUE(result.failedPath.ends_with("archive/2/0")) << result.failedPath;
    EXPECT_EQ(Snapshot(dir_.path()), before);
    EXPECT_EQ(list_.Count(), 3u);

    fs::remove_all("archive/2/0");
    WriteBytes("archive/2/0", "two\r\n");
    const MergeResult again = MergeArchivePages(list_, kBase);
    EXPECT_EQ(again.outcome, MergeOutcome::Merged);
    EXPECT_EQ(ReadBytes(kMergedName), allPages_);
  }
}

// The merged file's name is held by a folder: the merge fails before it reads a page, and nothing changes.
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(kMergedPath);
    c.occupy();
    fs::remove("archive/1/0");  // were a page read first, this would be the failure reported
    const auto before = Snapshot(dir_.path());

    const MergeResult result = MergeArchivePages(list_, kBase);

    ExpectFailed(result);
    EXPECT_TRUE(result.failedPath.ends_with(kMergedName)) << result.failedPath;
    EXPECT_EQ(result.reason, SystemReason(kErrorIsFolder));
    EXPECT_EQ(Snapshot(dir_.path()), before);
  }
}

#ifdef _WIN32
// Windows' way to make a file fail: another program holds it open with no sharing. A held merged
// file cannot be replaced, a held page cannot be read: either way the merged file stays as it was.
TEST_F(MergeFault, FileHeldElsewhereStopsTheMerge) {
  WriteBytes(kMergedName, "an earlier merged file");
  {
    const auto before = Snapshot(dir_.path());  // before the hold: a held file cannot be read
    HeldFile held(kMergedPath);
    ASSERT_TRUE(held.held());
    const MergeResult result = MergeArchivePages(list_, kBase);
    ExpectFailed(result);
    EXPECT_TRUE(result.failedPath.ends_with(kMergedName)) << result.failedPath;
    EXPECT_EQ(result.reason, SystemReason(ERROR_ACCESS_DENIED));
    held.Release();
    EXPECT_EQ(Snapshot(dir_.path()), before);
  }
  {
    const auto before = Snapshot(dir_.path());
    HeldFile held("archive/2/0");
    ASSERT_TRUE(held.held());
    const MergeResult result = MergeArchivePages(list_, kBase);
    ExpectFailed(result);
    EXPECT_TRUE(result.failedPath.ends_with("archive/2/0")) << result.failedPath;
    EXPECT_EQ(result.reason, SystemReason(ERROR_SHARING_VIOLATION));
    held.Release();
    EXPECT_EQ(Snapshot(dir_.path()), before);
  }
  EXPECT_EQ(MergeArchivePages(list_, kBase).outcome, MergeOutcome::Merged);
  EXPECT_EQ(ReadBytes(kMergedName), allPages_);
}
#else  // a full disk comes from a file-size limit in a forked child: Linux has both, Windows neither

// A disk that fills up during the merge: a file-size limit in a child process, small enough to stop
// the first block of output, or to stop it in the middle of a later page after blocks went to disk.
// The earlier merged file stays as it was (or there stays none), and no temporary file is left.
TEST_F(MergeFault, DiskFullDuringTheMergeKeepsTheEarlierMergedFile) {
  struct Case {
    const char* what;
    std::size_t pageBytes;
    rlim_t limit;
    bool earlier;
  };
  const Case cases[] = {
      {"small pages, limit inside the second page", 20, 100, true},
      {"large pages, limit inside the third page after blocks went to disk", 300 * 1024, 700 * 1024, true},
      {"large pages, no merged file before", 300 * 1024, 700 * 1024, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* page : {"archive/1/0", "archive/2/0", "archive/3/0"})
      WriteBytes(page, std::string(page) + " src=\"/x\" " + std::string(c.pageBytes, 'x') + "\r\n");
    fs::remove_all(kMergedPath);
    if (c.earlier) WriteBytes(kMergedName, "an earlier merged file");
    const auto before = Snapshot(dir_.path());

    const ChildResult child = RunWithFileSizeLimit(c.limit, [this] {
      const MergeResult result = MergeArchivePages(list_, kBase);
      return std::string(result.outcome == MergeOutcome::Failed ? "Failed" : "not Failed") + "\n" + result.message +
             "\n" + result.failedPath + ": " + result.reason;
    });

    ASSERT_TRUE(child.exitedCleanly);
    EXPECT_EQ(child.output, "Failed\n" + std::string(expected_message::kMergeFailed) + "\n" +
                                PathToUtf8(dir_.path() / kMergedName) + ": File too large");
    EXPECT_EQ(Snapshot(dir_.path()), before);
  }
}
#endif

}  // namespace
