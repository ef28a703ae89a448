// hakobinger-cli download into a folder that fails it: a folder where a file should be, a read-only folder, a
// file-size limit, links planted inside DIR, a second run at once. Each stops with the path and the system's
// reason, writes nothing outside DIR, and the next run after the mend goes on to a whole download.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "fault_server.h"
#include "fault_support.h"
#include "run_cli.h"
#include "run_lock.h"
#include "scratch_directory.h"
#include "served_blog.h"

namespace {

namespace fs = std::filesystem;

using served::SavedCount;

// The tool under a file-size limit that a shell set (ulimit -f, in blocks of 512 or 1,024 bytes).
CliRun RunUnderFileSizeLimit(int blocks, const std::vector<std::string>& words, const fs::path& errFile) {
  std::string command = "ulimit -f " + std::to_string(blocks) + " && exec '" + std::string(CliPath()) + "'";
  for (const std::string& word : words) command += " '" + word + "'";
  command += " 2>'" + errFile.string() + "' >/dev/null";
  const int raw = std::system(("sh -c \"" + command + "\"").c_str());
  CliRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, "", ReadBytes(errFile)};
  return run;
}

class DownloadFolderFaultTest : public ::testing::Test {
 protected:
  DownloadFolderFaultTest() { served::Serve(server_, blog_); }

  fs::path Blog() const { return dl_ / ("127.0.0.1+" + std::to_string(server_.port())) / "ponsuke"; }
  CliRun Download() { return RunCli({"download", "--wait", "0", blog_.Url(), "dl"}); }

  ScratchDirectory scratch_;
  FaultServer server_;
  served::Blog blog_ = served::MakeBlog(server_.base(), 30);
  fs::path dl_ = "dl";  // as the user writes it, below the current directory
  fs::path outside_ = scratch_.path() / "outside";
};

TEST_F(DownloadFolderFaultTest, EachFaultNamesThePathAndTheReasonAndTheNextRunGoesOn) {
  struct Case {
    const char* what;
    bool afterAWholeRun;                 // the fault is made in a folder a whole run filled
    std::function<void()> breakFolder;   // makes the fault
    std::function<void()> mend;          // takes it away
    std::function<std::string()> named;  // the path the message names
    const char* reason;                  // the system's reason, or a part of it
    bool needsNonRoot = false;           // permissions do not hold for root
  };
  const fs::path journal = Blog() / "hakobinger-download.txt";
  const fs::path article = Blog() / "archive" / "3" / "0";
  const Case cases[] = {
      {"a folder in the journal's place", false,
       [&] { fs::create_directories(journal / "x"); }, [&] { fs::remove_all(journal); },
       [&] { return journal.string(); }, "directory"},
      {"a folder in an article's place", true,
       [&] { fs::remove(article); fs::create_directories(article / "x"); }, [&] { fs::remove_all(article); },
       [&] { return article.string(); }, "directory"},
      {"a read-only folder", false,
       [&] { fs::create_directories(Blog() / "archive"); fs::permissions(Blog() / "archive", fs::perms::owner_read | fs::perms::owner_exec); },
       [&] { fs::permissions(Blog() / "archive", fs::perms::owner_all); },
       [&] { return (Blog() / "archive").string(); }, "Permission denied", true},
      {"a link at the journal's name", false,
       [&] { fs::create_directories(Blog()); WriteBytes(outside_ / "file", "kept"); fs::create_symlink(outside_ / "file", journal); },
       [&] { fs::remove(journal); }, [&] { return journal.string(); }, "link"},
      {"a link at the archive folder", false,
       [&] { fs::create_directories(Blog()); fs::create_directories(outside_); fs::create_directory_symlink(outside_, Blog() / "archive"); },
       [&] { fs::remove(Blog() / "archive"); }, [&] { return (Blog() / "archive").string(); }, "link"},
      {"a link at an article's name", true,
       [&] { fs::remove(article); WriteBytes(outside_ / "file", "kept"); fs::create_symlink(outside_ / "file", article); },
       [&] { fs::remove(article); }, [&] { return article.string(); }, "link"},
      {"a link at the host's folder", false,
       [&] { fs::create_directories(dl_); fs::create_directories(outside_); fs::create_directory_symlink(outside_, Blog().parent_path()); },
       [&] { fs::remove(Blog().parent_path()); }, [&] { return Blog().parent_path().string(); }, "link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsNonRoot && geteuid() == 0) continue;  // root writes in a read-only folder all the same
    fs::remove_all(dl_);
    fs::remove_all(outside_);
    if (c.afterAWholeRun) ASSERT_EQ(Download().status, 0);
    c.breakFolder();
    fs::create_directories(outside_);
    const auto outsideBefore = Snapshot(outside_);
    const CliRun broken = Download();
    EXPECT_EQ(broken.status, 1) << broken.err;
    EXPECT_NE(broken.err.find(c.named()), std::string::npos) << broken.err;
    EXPECT_NE(broken.err.find(c.reason), std::string::npos) << broken.err;
    EXPECT_NE(broken.err.find("the same command goes on"), std::string::npos) << broken.err;
    EXPECT_EQ(Snapshot(outside_), outsideBefore) << "written outside DIR";
    c.mend();
    const CliRun mended = Download();
    EXPECT_EQ(mended.status, 0) << mended.err;
    EXPECT_EQ(SavedCount(Blog()), 30u);
  }
}

TEST_F(DownloadFolderFaultTest, AFileSizeLimitStopsTheRunLikeAFullDiskAndTheNextRunGoesOn) {
  const fs::path errFolder = MakeFreshFolder("hakobinger-download-file-size-limit");
  // One block: the first article page, or the journal soon after, is larger.
  const CliRun limited = RunUnderFileSizeLimit(1, {"download", "--wait", "0", blog_.Url(), "dl"}, errFolder / "err.txt");
  EXPECT_EQ(limited.status, 1) << "a file-size limit must not end the program by its signal";
  EXPECT_NE(limited.err.find("File too large"), std::string::npos) << limited.err;
  EXPECT_NE(limited.err.find(Blog().string()), std::string::npos) << limited.err;
  for (const auto& entry : fs::recursive_directory_iterator(dl_))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "left: " << entry.path();
  const CliRun mended = Download();
  EXPECT_EQ(mended.status, 0) << mended.err;
  EXPECT_EQ(SavedCount(Blog()), 30u);
  fs::remove_all(errFolder);
}

// A full disk and a read-only file system, each a tmpfs of the test's own in a mount namespace.
TEST_F(DownloadFolderFaultTest, AFullDiskOrAReadOnlyFileSystemStopsTheRunAndTheNextGoesOn) {
  struct Case {
    const char* what;
    const char* mountOptions;
    std::string said;
  };
  const Case cases[] = {
      {"a full disk", "size=48k", ": No space left on device\n"},
      {"a read-only file system", "ro", "dl/hakobinger.lock: Read-only file system\n"},
  };
  if (MountNamespaceWords().empty()) GTEST_SKIP() << "no mount namespace for a file system of the test's own";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dl_);
    fs::remove_all("kept");
    const CliRun run =
        RunCliInShell(OnOwnFileSystem("dl", "kept", c.mountOptions), {"download", "--wait", "0", blog_.Url(), "dl"});
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("the same command goes on"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(".tmp-"), std::string::npos) << "a temporary file's name: " << run.err;
    // Space made: what the run left becomes the folder, and the same command goes on to the whole blog.
    fs::remove_all(dl_);
    fs::rename("kept", dl_);
    for (const auto& entry : fs::recursive_directory_iterator(dl_))
      EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << "left: " << entry.path();
    const CliRun mended = Download();
    EXPECT_EQ(mended.status, 0) << mended.err;
    EXPECT_EQ(SavedCount(Blog()), 30u);
  }
}

TEST_F(DownloadFolderFaultTest, ASecondRunIntoTheSameFolderIsRefusedAtOnce) {
  fs::create_directories(dl_);
  FolderRunLock held;
  ASSERT_EQ(held.Take(dl_).outcome, RunLockOutcome::Taken);
  const CliRun second = Download();
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(second.err.find("another download is writing in"), std::string::npos) << second.err;
  EXPECT_TRUE(server_.requests().empty());
  held.Release();
  EXPECT_EQ(Download().status, 0);
}

}  // namespace
