// PathsWithFolderPages: a dropped folder brings every file named 0 below it, and nothing else changes.
#include "dropped_folders.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "archive_page_list.h"
#include "file_io.h"
#include "scratch_directory.h"

namespace {

namespace fs = std::filesystem;

class DroppedFoldersTest : public testing::Test {
 protected:
  // A path below the scratch folder, UTF-8, with the system's own separators.
  std::string At(const std::string& relative) const { return PathToUtf8((dir_.path() / PathFromUtf8(relative)).make_preferred()); }
  void Page(const std::string& relative) const { WriteBytes(dir_.path() / PathFromUtf8(relative), "TITLE: x\r\n--------\r\n"); }
  std::vector<std::string> Expand(const std::vector<std::string>& relatives) const {
    std::vector<std::string> paths;
    for (const std::string& relative : relatives) paths.push_back(At(relative));
    return PathsWithFolderPages(paths);
  }
  std::vector<std::string> All(const std::vector<std::string>& relatives) const {
    std::vector<std::string> paths;
    for (const std::string& relative : relatives) paths.push_back(At(relative));
    return paths;
  }

  ScratchDirectory dir_;
};

// A download as the downloader leaves it: a page per article folder, other files beside them.
TEST_F(DroppedFoldersTest, AFolderBringsEveryPageBelowItAtAnyDepth) {
  Page("dl/archive/7/0");
  Page("dl/archive/128/0");
  Page("dl/archive/deep/er/still/0");
  Page("dl/archive/0");  // the dropped folder's own page counts too
  WriteBytes(dir_.path() / "dl/archive/128/index.html", "<html>");
  WriteBytes(dir_.path() / "dl/archive/128/00", "not a page");
  WriteBytes(dir_.path() / "dl/archive/7/0.html", "not a page");
  fs::create_directories(dir_.path() / "dl/archive/5/0");  // a folder named 0 is no page, but its pages are
  Page("dl/archive/5/0/0");
  EXPECT_EQ(Expand({"dl/archive"}), All({"dl/archive/0", "dl/archive/128/0", "dl/archive/5/0/0", "dl/archive/7/0",
                                         "dl/archive/deep/er/still/0"}));
}

TEST_F(DroppedFoldersTest, FilesAndFoldersKeepTheDropsOrder) {
  Page("a/2/0");
  Page("a/1/0");
  Page("b/9/0");
  WriteBytes(dir_.path() / "loose.txt", "x");
  // Files stay as dropped, whatever they are called; a missing path stays for the merge to report.
  EXPECT_EQ(Expand({"loose.txt", "b", "missing/0", "a", "b/9/0"}),
            All({"loose.txt", "b/9/0", "missing/0", "a/1/0", "a/2/0", "b/9/0"}));
  // A folder dropped twice brings its pages twice, as a file dropped twice is listed twice.
  EXPECT_EQ(Expand({"a", "a"}), All({"a/1/0", "a/2/0", "a/1/0", "a/2/0"}));
}

TEST_F(DroppedFoldersTest, AFolderWithoutPagesBringsNothing) {
  fs::create_directories(dir_.path() / "empty");
  WriteBytes(dir_.path() / "other/index.html", "<html>");
  fs::create_directories(dir_.path() / "other/sub/folder");
  EXPECT_EQ(Expand({"empty", "other"}), std::vector<std::string>{});
  EXPECT_EQ(PathsWithFolderPages({}), std::vector<std::string>{});
}

// The pages go into the list as dropped files do: cut one folder higher, each with its own folder.
TEST_F(DroppedFoldersTest, ThePagesAreListedAsDroppedFiles) {
  Page("dl/one/archive/7/0");
  Page("dl/one/archive/128/0");
  Page("dl/two/archive/3/0");
  ArchivePageList list;
  list.AddDroppedPaths(Expand({"dl/one/archive", "dl/two"}));
  ASSERT_EQ(list.Count(), 3u);
  const std::string separator = PathToUtf8(fs::path("/").make_preferred());
  EXPECT_EQ(list.NameAt(0), "128" + separator + "0");
  EXPECT_EQ(list.NameAt(1), "3" + separator + "0");
  EXPECT_EQ(list.NameAt(2), "7" + separator + "0");
  EXPECT_EQ(list.PagePathAt(1), At("dl/two/archive/3/0"));
  EXPECT_EQ(list.PagePathAt(2), At("dl/one/archive/7/0"));
  EXPECT_EQ(list.DropFolder(), At("dl/two/archive") + separator);
}

TEST_F(DroppedFoldersTest, JapaneseNamesComeThroughWhole) {
  Page("ダウンロード/表示/ソ/0");
  EXPECT_EQ(Expand({"ダウンロード"}), All({"ダウンロード/表示/ソ/0"}));
}

#ifndef _WIN32
// The walk stays inside the folder: a link there is neither entered nor taken, even a link named 0.
TEST_F(DroppedFoldersTest, LinksAreNotFollowed) {
  Page("outside/5/0");
  Page("dl/archive/1/0");
  fs::create_directory_symlink(dir_.path() / "outside", dir_.path() / "dl/archive/elsewhere");
  fs::create_directory_symlink(dir_.path() / "dl", dir_.path() / "dl/archive/1/loop");
  fs::create_directories(dir_.path() / "dl/archive/2");
  fs::create_symlink(dir_.path() / "outside/5/0", dir_.path() / "dl/archive/2/0");
  EXPECT_EQ(Expand({"dl/archive"}), All({"dl/archive/1/0"}));
  // The dropped folder itself may be a link: the user chose it.
  fs::create_directory_symlink(dir_.path() / "outside", dir_.path() / "shortcut");
  EXPECT_EQ(Expand({"shortcut"}), All({"shortcut/5/0"}));
}

// A folder that cannot be read is listed itself, after the pages that could be read, so the merge
// stops on it and names it rather than leave its pages out unseen.
TEST_F(DroppedFoldersTest, AnUnreadableFolderIsListedForTheMergeToReport) {
  Page("dl/archive/1/0");
  Page("dl/archive/2/0");
  Page("closed/0");
  fs::permissions(dir_.path() / "dl/archive/2", fs::perms::none);
  fs::permissions(dir_.path() / "closed", fs::perms::none);
  const std::vector<std::string> wanted = All({"dl/archive/1/0", "dl/archive/2", "closed"});
  const std::vector<std::string> dropped = All({"dl/archive", "closed"});
  if (geteuid() != 0) {
    EXPECT_EQ(PathsWithFolderPages(dropped), wanted);
  } else {
    // The superuser reads every folder: an ordinary user walks them, in a child of its own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const bool user = setgid(65534) == 0 && setuid(65534) == 0;
      _exit(!user ? 2 : PathsWithFolderPages(dropped) == wanted ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the walk as an ordinary user, status " << status;
  }
  fs::permissions(dir_.path() / "dl/archive/2", fs::perms::owner_all);
  fs::permissions(dir_.path() / "closed", fs::perms::owner_all);
}
#endif

}  // namespace
