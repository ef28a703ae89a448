// ReplacingSave: the target replaced whole by a commit, untouched otherwise, and never a temporary file left behind.
#include "replacing_save.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "fault_support.h"
#include "file_io.h"
#include "scratch_directory.h"

namespace {

// The paths an interrupt handler would remove now.
std::set<std::filesystem::path> gSeen;
std::set<std::filesystem::path> InProgress() {
  gSeen.clear();
  ForEachTemporaryFileInProgress([](const NativePathChar* path) { gSeen.insert(path); });
  return gSeen;
}

namespace fs = std::filesystem;

const std::string kEarlier = "the earlier file, longer than anything written here\r\n";

std::map<std::string, std::string> Folder() { return Snapshot(fs::current_path()); }

// What stands at the target's name before the save, and what the save leaves there.
struct Earlier {
  const char* what;
  void (*arrange)();
};
const Earlier kEarlierStates[] = {
    {"no file yet", [] {}},
    {"an earlier file", [] { WriteBytes("target.txt", kEarlier); }},
#ifndef _WIN32  // links need a privilege on Windows that its users do not have
    {"a link to a file elsewhere", [] {
       WriteBytes("elsewhere.txt", kEarlier);
       fs::create_symlink("elsewhere.txt", "target.txt");
     }},
    {"a dangling link", [] { fs::create_symlink("nowhere.txt", "target.txt"); }},
#endif
};

TEST(ReplacingSave, ACommitReplacesTheTargetWholeAndLeavesNothingElse) {
  for (const Earlier& earlier : kEarlierStates) {
    SCOPED_TRACE(earlier.what);
    ScratchDirectory dir;
    earlier.arrange();
    std::map<std::string, std::string> expected = Folder();
    expected["target.txt"] = "file:new\r\n";
    {
      ReplacingSave save(fs::current_path() / "target.txt");
      ASSERT_TRUE(save.Open()) << save.Reason();
      EXPECT_EQ(save.temporaryPath().parent_path(), fs::current_path());
      ASSERT_TRUE(save.output().Write("new\r\n"));
      ASSERT_TRUE(save.Commit()) << save.Reason();
    }
    // A link's target is not written through: the link itself is replaced.
    EXPECT_EQ(Folder(), expected);
  }
}

TEST(ReplacingSave, ASaveThatIsNotCommittedChangesNothing) {
  for (const Earlier& earlier : kEarlierStates) {
    SCOPED_TRACE(earlier.what);
    ScratchDirectory dir;
    earlier.arrange();
    const auto before = Folder();
    {
      ReplacingSave save(fs::current_path() / "target.txt");
      ASSERT_TRUE(save.Open());
      // More than the output buffer, so part of it has reached the temporary file.
      ASSERT_TRUE(save.output().Write(std::string(600 * 1024, 'x')));
      EXPECT_TRUE(fs::exists(save.temporaryPath()));
    }
    EXPECT_EQ(Folder(), before);
  }
}

TEST(ReplacingSave, AFolderInTheTargetsPlaceFailsBeforeAnythingIsWritten) {
  ScratchDirectory dir;
  fs::create_directory("target.txt");
  WriteBytes("target.txt/kept", kEarlier);
  const auto before = Folder();
  {
    ReplacingSave save(fs::current_path() / "target.txt");
    EXPECT_FALSE(save.Open());
    EXPECT_EQ(save.Reason(), SystemReason(kErrorIsFolder));
    EXPECT_FALSE(save.Commit());
    EXPECT_TRUE(InProgress().empty());
  }
  EXPECT_EQ(Folder(), before);
}

TEST(ReplacingSave, AFolderThatCannotBeWrittenFailsWithTheSystemsReason) {
  ScratchDirectory dir;
  ReplacingSave save(fs::current_path() / "no such folder" / "target.txt");
  EXPECT_FALSE(save.Open());
#ifdef _WIN32
  EXPECT_EQ(save.Reason(), SystemReason(ERROR_PATH_NOT_FOUND));
#else
  EXPECT_EQ(save.Reason(), "No such file or directory");
#endif
  EXPECT_TRUE(InProgress().empty());
}

#ifndef _WIN32  // a file-size limit in a forked child is Linux's full disk; Windows holds files open instead
// A disk that fills up: the write or the final flush fails, Commit says so, and the earlier file stays.
TEST(ReplacingSave, AWriteThatFailsKeepsTheEarlierFile) {
  for (const std::size_t bytes : {std::size_t{2000}, std::size_t{600 * 1024}}) {
    SCOPED_TRACE(bytes);
    ScratchDirectory dir;
    WriteBytes("target.txt", kEarlier);
    const auto before = Folder();
    const ChildResult child = RunWithFileSizeLimit(1000, [bytes] {
      ReplacingSave save(fs::current_path() / "target.txt");
      if (!save.Open()) return std::string("not opened");
      const bool wrote = save.output().Write(std::string(bytes, 'x'));
      const bool committed = wrote && save.Commit();
      return std::string(committed ? "committed" : "failed: ") + save.Reason();
    });
    ASSERT_TRUE(child.exitedCleanly);
    EXPECT_EQ(child.output, "failed: File too large");
    EXPECT_EQ(Folder(), before);
  }
}
#endif

// A file of several writeback steps, written in pieces that fill the buffer exactly, overrun it
// and pass it by, keeps every byte in its place.
TEST(ReplacingSave, ALargeFileWrittenInPiecesOfEverySizeKeepsEveryByte) {
  ScratchDirectory dir;
  WriteBytes("target.txt", kEarlier);
  const std::size_t buffer = 256 * 1024;  // OutputFile's default
  const std::size_t pieceSizes[] = {1, buffer - 1, 1, buffer, 7, buffer + 1, 3 * buffer, 0, 100, 2};
  std::string expected;
  {
    ReplacingSave save(fs::current_path() / "target.txt");
    ASSERT_TRUE(save.Open()) << save.Reason();
    for (int round = 0; expected.size() < 9 * 1024 * 1024; ++round) {
      for (const std::size_t size : pieceSizes) {
        std::string piece(size, '\0');
        for (std::size_t i = 0; i < size; ++i) piece[i] = static_cast<char>('a' + (expected.size() + i + round) % 26);
        ASSERT_TRUE(save.output().Write(piece));
        expected += piece;
      }
    }
    ASSERT_TRUE(save.Commit()) << save.Reason();
  }
  EXPECT_EQ(Folder(), (std::map<std::string, std::string>{{"target.txt", "file:" + expected}}));
}

// An interrupt handler finds every file to remove while it exists, and nothing once its save is over.
TEST(ReplacingSave, EveryTemporaryFileInProgressIsKnownWhileItExists) {
  ScratchDirectory dir;
  EXPECT_TRUE(InProgress().empty());
  {
    ReplacingSave committed(fs::current_path() / "a.txt");
    ASSERT_TRUE(committed.Open());
    EXPECT_EQ(InProgress(), std::set<fs::path>{committed.temporaryPath()});
    {
      // Saves at the same time (a split export's parts) are all known, each with its own file.
      ReplacingSave b(fs::current_path() / "b.txt"), c(fs::current_path() / "c.txt");
      ASSERT_TRUE(b.Open());
      ASSERT_TRUE(c.Open());
      EXPECT_EQ(InProgress(), (std::set<fs::path>{committed.temporaryPath(), b.temporaryPath(), c.temporaryPath()}));
      ASSERT_TRUE(b.Commit());
      EXPECT_EQ(InProgress(), (std::set<fs::path>{committed.temporaryPath(), c.temporaryPath()}));
    }
    EXPECT_EQ(InProgress(), std::set<fs::path>{committed.temporaryPath()});
    ASSERT_TRUE(committed.Commit());
    EXPECT_TRUE(InProgress().empty());
  }
  {
    ReplacingSave abandoned(fs::current_path() / "d.txt");
    ASSERT_TRUE(abandoned.Open());
    EXPECT_EQ(InProgress().size(), 1u);
  }
  EXPECT_TRUE(InProgress().empty());
  EXPECT_EQ(Folder(), (std::map<std::string, std::string>{{"a.txt", "file:"}, {"b.txt", "file:"}}));
}

// The temporary name is the target's and 64 bits no one can guess: a link planted in advance at
// the name the next save will take is not possible, and a killed run's leftover is known by its form.
TEST(ReplacingSave, EveryTemporaryNameIsTheTargetsWithBitsNoOneCanGuess) {
  ScratchDirectory dir;
  std::set<std::string> randomParts;
  for (int save = 0; save < 20; ++save) {
    ReplacingSave abandoned(fs::current_path() / "target.txt");
    ASSERT_TRUE(abandoned.Open()) << abandoned.Reason();
    const std::string name = PathToUtf8(abandoned.temporaryPath().filename());
    ASSERT_TRUE(name.starts_with("target.txt.tmp-")) << name;
    EXPECT_TRUE(IsReplacingSaveTemporaryName(name)) << name;
    const std::string hex = name.substr(15, name.rfind('-') - 15);
    EXPECT_GE(hex.size(), 8u) << name;  // a few leading zero digits at most
    randomParts.insert(hex);
  }
  EXPECT_EQ(randomParts.size(), 20u);
  EXPECT_TRUE(Folder().empty());
}

TEST(ReplacingSave, ALeftoverTemporaryFileIsKnownByItsNameAlone) {
  const std::pair<const char*, bool> names[] = {
      {"a.png.tmp-1f2e3d4c5b6a7988-1", true},
      {"hakobinger-images.tsv.tmp-0-a", true},
      {".tmp-12-3", false},            // no target's name before it
      {"a.png.tmp-12", false},         // no counter
      {"a.png.tmp-12-", false},
      {"a.png.tmp--3", false},
      {"a.png.tmp-12-3x", false},      // not hex
      {"a.png.tmp-AB-3", false},       // written in lower case only
      {"a.png", false},
  };
  for (const auto& [name, expected] : names) EXPECT_EQ(IsReplacingSaveTemporaryName(name), expected) << name;
}

}  // namespace
