// CheckNoLinkInside and MakeFoldersInside: a link planted anywhere on the way is refused with its path, and nothing is made through it.
#include "folders_inside.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "fault_support.h"
#include "file_io.h"
#include "scratch_directory.h"

namespace {

namespace fs = std::filesystem;

// What stands in the folder before the walk; "outside" is a folder beside it that a link may lead to.
struct Planted {
  // Printed by SCOPED_TRACE, so that a failing row of the table can be told from its neighbours.
  const char* what;
  // A plain function pointer: the lambdas below convert to it because they capture nothing, so
  // both folders have to come in as arguments.
  void (*arrange)(const fs::path& folder, const fs::path& outside);
};

// An empty arrangement instead of a null pointer, so that the loops can call arrange for every row
// without asking first.
void Nothing(const fs::path&, const fs::path&) {}

struct WalkCase {
  Planted planted;
  const char* relative;
  InsideOutcome expected;
  const char* failedName;  // below the folder, for LinkInTheWay and Failed
};

// "dir" and "outside" are made as neighbours in one scratch folder, so "../outside" leads from one
// to the other. SetUp runs once per test, not per table row; the table loops therefore empty "dir"
// themselves.
class FoldersInsideTest : public testing::Test {
 protected:
  fs::path Folder() const { return scratch_.path() / "dir"; }
  fs::path Outside() const { return scratch_.path() / "outside"; }
  void SetUp() override {
    fs::create_directory(Folder());
    fs::create_directory(Outside());
    // The row that checks "a/b/kept.txt" with a/b as a link relies on this file: the path exists,
    // but only through the link.
    WriteBytes(Outside() / "kept.txt", "outside\n");
  }
  // Every outcome first, then the path and the message that names it.
  void ExpectResult(const InsideResult& result, const WalkCase& c) const {
    // A failed ASSERT leaves this helper only, so the caller's loop still goes on to its next row.
    ASSERT_EQ(result.outcome, c.expected) << result.message;
    if (c.expected == InsideOutcome::Ready) {
      EXPECT_EQ(result.message, "");
      return;
    }
    // The path expected is the one where the walk stopped, not the one asked for: with a/b as the
    // link and "a/b/c" asked, it is dir/a/b.
    const std::string shown = PathToUtf8(Folder() / PathFromUtf8(c.failedName));
    EXPECT_EQ(result.failedPath, shown);
    if (c.expected == InsideOutcome::LinkInTheWay) {
      EXPECT_EQ(result.message,
                shown + " はリンクです。リンクの先には書きません / " + shown + " is a link: nothing is written through a link");
      EXPECT_EQ(result.reason, SystemReason(kLinkInTheWayError));
    } else {
      // The system's wording differs between platforms, so only "path: reason" is looked for. The
      // next check is needed as well, since an empty reason would match a bare "path: ".
      EXPECT_NE(result.message.find(shown + ": " + result.reason), std::string::npos) << result.message;
      EXPECT_FALSE(result.reason.empty());
    }
  }

  ScratchFolder scratch_;
};

#ifndef _WIN32  // links need a privilege on Windows that its users do not have
// The target exists and is a folder, so a plain create_directories on "a/b/c" would follow the
// link and make outside/b/c.
const Planted kLinkToOutside{"a links to the folder outside",
                             [](const fs::path& folder, const fs::path& outside) { fs::create_directory_symlink(outside, folder / "a"); }};
// A real folder comes first, so the walk has to pass a sound part before it meets the link.
const Planted kDeepLink{"a/b links to the folder outside", [](const fs::path& folder, const fs::path& outside) {
                          fs::create_directories(folder / "a");
                          fs::create_directory_symlink(outside, folder / "a" / "b");
                        }};
// The target does not exist, so a test that follows links, such as fs::exists, would report
// nothing there. Only a look at the link itself finds it. Its target lies in the outside folder,
// where the snapshot would show anything made.
const Planted kDanglingLast{"a/b/c is a dangling link", [](const fs::path& folder, const fs::path& outside) {
                              fs::create_directories(folder / "a" / "b");
                              fs::create_symlink(outside / "made-through-the-link", folder / "a" / "b" / "c");
                            }};
// A relative target is resolved from the folder that holds the link: dir/a leads to
// dir/../outside.
const Planted kRelativeLink{"a is a relative link up and out", [](const fs::path& folder, const fs::path&) {
                              fs::create_directory_symlink("../outside", folder / "a");
                            }};
#endif
const Planted kFileInPlace{"a is a file", [](const fs::path& folder, const fs::path&) { WriteBytes(folder / "a", "file\n"); }};
const Planted kSomeThere{"a/b is there already", [](const fs::path& folder, const fs::path&) {
                           fs::create_directories(folder / "a" / "b");
                           WriteBytes(folder / "a" / "b" / "x.txt", "kept\n");
                         }};

// Each row plants its obstacle, makes the folders and compares the outside folder with its state
// before. The empty path asks for nothing below the folder and is Ready.
TEST_F(FoldersInsideTest, MakingFoldersStopsAtTheFirstLinkAndMakesNothingThroughIt) {
  const WalkCase cases[] = {
      {{"nothing there", Nothing}, "a/b/c", InsideOutcome::Ready, ""},
      {kSomeThere, "a/b/c", InsideOutcome::Ready, ""},
      {{"nothing there, an empty path", Nothing}, "", InsideOutcome::Ready, ""},
      {kFileInPlace, "a/b/c", InsideOutcome::Failed, "a"},
#ifndef _WIN32
      {kLinkToOutside, "a/b/c", InsideOutcome::LinkInTheWay, "a"},
      {kRelativeLink, "a/b/c", InsideOutcome::LinkInTheWay, "a"},
      {kDeepLink, "a/b/c", InsideOutcome::LinkInTheWay, "a/b"},
      {kDanglingLast, "a/b/c", InsideOutcome::LinkInTheWay, "a/b/c"},
#endif
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.planted.what);
    // remove_all deletes a link itself and not what it leads to, so the outside folder survives
    // from row to row.
    fs::remove_all(Folder());
    fs::create_directory(Folder());
    c.planted.arrange(Folder(), Outside());
    // Taken after arrange and of the outside folder only, because the folder itself is meant to
    // change.
    const auto outsideBefore = Snapshot(Outside());
    const InsideResult result = MakeFoldersInside(Folder(), PathFromUtf8(c.relative));
    ExpectResult(result, c);
    EXPECT_EQ(Snapshot(Outside()), outsideBefore);
    if (c.expected == InsideOutcome::Ready) {
      EXPECT_TRUE(fs::is_directory(Folder() / PathFromUtf8(c.relative)));
    }
  }
}

// Unlike making, checking also covers the last part of the path as something to be written: a file
// there is fine, a link there is refused.
TEST_F(FoldersInsideTest, CheckingFindsALinkAnywhereOnTheWayAndMakesNothing) {
  const WalkCase cases[] = {
      {{"nothing there", Nothing}, "a/b/c", InsideOutcome::Ready, ""},
      {kSomeThere, "a/b/x.txt", InsideOutcome::Ready, ""},
      // Nothing lies below a file: whatever is written there fails on its own.
      {kFileInPlace, "a/b/c", InsideOutcome::Ready, ""},
#ifndef _WIN32
      {kLinkToOutside, "a/b/c", InsideOutcome::LinkInTheWay, "a"},
      {kLinkToOutside, "a", InsideOutcome::LinkInTheWay, "a"},
      {kDeepLink, "a/b/kept.txt", InsideOutcome::LinkInTheWay, "a/b"},
      {kDanglingLast, "a/b/c", InsideOutcome::LinkInTheWay, "a/b/c"},
#endif
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.planted.what);
    fs::remove_all(Folder());
    fs::create_directory(Folder());
    c.planted.arrange(Folder(), Outside());
    // The whole scratch folder is compared here, since a check may change nothing even when it
    // answers Ready.
    const auto before = Snapshot(scratch_.path());
    ExpectResult(CheckNoLinkInside(Folder(), PathFromUtf8(c.relative)), c);
    EXPECT_EQ(Snapshot(scratch_.path()), before);
  }
}

// The parts are refused by their form, not by where they lead: "./a" and "a/./b" would stay inside
// and still fail with the bad-name reason.
TEST_F(FoldersInsideTest, APathThatCouldLeaveTheFolderIsRefusedBeforeAnythingIsMade) {
  for (const char* relative : {"../outside/x", "a/../../outside", "./a", "a/./b", "/absolute"}) {
    SCOPED_TRACE(relative);
    const auto before = Snapshot(scratch_.path());
    // Both calls are made while the list is built, before the loop body runs, so the snapshot
    // after the loop covers both.
    for (const InsideResult& result : {MakeFoldersInside(Folder(), PathFromUtf8(relative)),
                                       CheckNoLinkInside(Folder(), PathFromUtf8(relative))}) {
      EXPECT_EQ(result.outcome, InsideOutcome::Failed);
      EXPECT_EQ(result.reason, SystemReason(kErrorBadName));
    }
    EXPECT_EQ(Snapshot(scratch_.path()), before);
  }
}

#ifndef _WIN32
// The folder itself is where the user chose to write; only what lies inside it is the program's.
TEST_F(FoldersInsideTest, TheFolderItselfMayBeALink) {
  const fs::path linked = scratch_.path() / "linked";
  fs::create_directory_symlink(Folder(), linked);
  const InsideResult result = MakeFoldersInside(linked, "a/b");
  ASSERT_EQ(result.outcome, InsideOutcome::Ready) << result.message;
  // Looked up through the real folder, which proves that the folders were made where the link
  // leads.
  EXPECT_TRUE(fs::is_directory(Folder() / "a" / "b"));
  EXPECT_EQ(CheckNoLinkInside(linked, "a/b").outcome, InsideOutcome::Ready);
}
#endif

}  // namespace
