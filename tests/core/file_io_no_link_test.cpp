// InputFile::OpenRegularFileNoLink and OutputFile::OpenAppendingNoLink: a link at the name is refused and its target left alone.
#include "file_io.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <map>
#include <string>

#include "fault_support.h"
#include "scratch_directory.h"

namespace {

namespace fs = std::filesystem;

const std::string kEarlier = "earlier line\n";

// What stands at "journal.txt" in the current directory before it is opened.
struct AtTheName {
  const char* what;
  void (*arrange)();
  int readError;    // 0: opens
  int appendError;  // 0: opens
};

const AtTheName kAtTheName[] = {
    {"a regular file", [] { WriteBytes("journal.txt", kEarlier); }, 0, 0},
    {"nothing", [] {}, -100, 0},  // reading: the system's "not found", whatever its code
    {"a folder", [] { fs::create_directory("journal.txt"); }, kErrorIsFolder, kErrorIsFolder},
#ifndef _WIN32  // links need a privilege on Windows that its users do not have
    {"a link to a file elsewhere",
     [] {
       WriteBytes("elsewhere.txt", kEarlier);
       fs::create_symlink("elsewhere.txt", "journal.txt");
     },
     kLinkInTheWayError, kLinkInTheWayError},
    {"a dangling link", [] { fs::create_symlink("made-through-the-link.txt", "journal.txt"); }, kLinkInTheWayError,
     kLinkInTheWayError},
    {"a link to a folder",
     [] {
       fs::create_directory("elsewhere");
       fs::create_directory_symlink("elsewhere", "journal.txt");
     },
     kLinkInTheWayError, kLinkInTheWayError},
    // A second name of a file elsewhere: reading it is harmless, appending would change that file.
    {"a hard link to a file elsewhere",
     [] {
       WriteBytes("elsewhere.txt", kEarlier);
       fs::create_hard_link("elsewhere.txt", "journal.txt");
     },
     0, kLinkInTheWayError},
    {"a FIFO that nobody reads or writes", [] { ASSERT_EQ(mkfifo("journal.txt", 0600), 0); }, kNotRegularFileError,
     kNotRegularFileError},
#endif
};

TEST(FileIoNoLink, ReadingOpensOnlyARegularFileAtTheNameItself) {
  for (const AtTheName& at : kAtTheName) {
    SCOPED_TRACE(at.what);
    ScratchDirectory dir;
    at.arrange();
    InputFile file;
    const bool opened = file.OpenRegularFileNoLink(fs::current_path() / "journal.txt");
    ASSERT_EQ(opened, at.readError == 0) << SystemReason(file.error());
    if (!opened) {
      if (at.readError != -100) {
        EXPECT_EQ(file.error(), at.readError) << SystemReason(file.error());
      }
      continue;
    }
    char bytes[64];
    EXPECT_EQ(std::string(bytes, static_cast<std::size_t>(file.Read(bytes, sizeof bytes))), kEarlier);
    EXPECT_TRUE(file.Close());
  }
}

TEST(FileIoNoLink, AppendingWritesAtTheEndOfARegularFileAndThroughNoLink) {
  for (const AtTheName& at : kAtTheName) {
    SCOPED_TRACE(at.what);
    ScratchDirectory dir;
    at.arrange();
    auto expected = Snapshot(fs::current_path());
    OutputFile file(0);
    const bool opened = file.OpenAppendingNoLink(fs::current_path() / "journal.txt");
    ASSERT_EQ(opened, at.appendError == 0) << SystemReason(file.error());
    if (!opened) {
      EXPECT_EQ(file.error(), at.appendError) << SystemReason(file.error());
      EXPECT_EQ(Snapshot(fs::current_path()), expected);
      continue;
    }
    const std::string before = expected.count("journal.txt") ? expected["journal.txt"].substr(5) : "";
    // Unbuffered: every line is in the file as soon as Write returns, before any Close.
    ASSERT_TRUE(file.Write("Q one\n"));
    EXPECT_EQ(ReadBytes("journal.txt"), before + "Q one\n");
    ASSERT_TRUE(file.Write("D one\n"));
    EXPECT_EQ(ReadBytes("journal.txt"), before + "Q one\nD one\n");
    ASSERT_TRUE(file.Close());
    expected["journal.txt"] = "file:" + before + "Q one\nD one\n";
    EXPECT_EQ(Snapshot(fs::current_path()), expected);
  }
}

// Two appenders of one file, as a run and a leftover handle: neither writes over the other's lines.
TEST(FileIoNoLink, EveryAppendGoesToTheEndWhoeverWroteLast) {
  ScratchDirectory dir;
  OutputFile first(0), second(0);
  ASSERT_TRUE(first.OpenAppendingNoLink(fs::current_path() / "journal.txt"));
  ASSERT_TRUE(second.OpenAppendingNoLink(fs::current_path() / "journal.txt"));
  ASSERT_TRUE(first.Write("1\n"));
  ASSERT_TRUE(second.Write("2\n"));
  ASSERT_TRUE(first.Write("3\n"));
  ASSERT_TRUE(first.Close());
  ASSERT_TRUE(second.Close());
  EXPECT_EQ(ReadBytes("journal.txt"), "1\n2\n3\n");
}

}  // namespace
