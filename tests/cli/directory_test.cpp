// hakobinger-cli -C DIR / --directory=DIR: every command runs as if started in DIR, and a DIR it cannot enter is a failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "file_io.h"
#include "run_cli.h"
#include "scratch_directory.h"

namespace {

namespace fs = std::filesystem;

TEST(CliDirectory, EverySpellingRunsTheCommandThere) {
  ScratchDirectory dir;
  WriteBytes("作業/パイルダーオン.txt", "a\r\n");
  const std::string work = PathToUtf8(dir.path() / PathFromUtf8("作業"));
  for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
           {"-C", work}, {"--directory=" + work}, {"--directory", work}, {"-C", "作業"}, {"-C", "/", "-C", work}}) {
    fs::remove(PathFromUtf8("作業/divorez_uvodez.txt"));
    std::vector<std::string> command = words;
    command.insert(command.end(), {"export", "fc2"});
    const CliRun run = RunCli(command);
    EXPECT_EQ(run.status, 0) << words[0] << run.err;
    EXPECT_EQ(ReadBytes("作業/divorez_uvodez.txt"), "a\n") << words[0];
  }
  // One after another, a relative folder is taken from the one before, as make -C does.
  WriteBytes("作業/中/list.txt", "x/0\n");
  const CliRun nested = RunCli({"-C", "作業", "-C", "中", "list", "--paths-from", "list.txt"});
  EXPECT_EQ(nested.status, 0) << nested.err;
  EXPECT_NE(nested.out.find("x/0\n"), std::string::npos) << nested.out;
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1) << "nothing written beside it";
}

TEST(CliDirectory, TheHelpAndTheVersionComeAfterIt) {
  ScratchDirectory dir;
  EXPECT_EQ(RunCli({"-C", ".", "--help"}).out, RunCli({"--help"}).out);
  EXPECT_EQ(RunCli({"-C", ".", "--version"}).out, RunCli({"--version"}).out);
  const CliRun bare = RunCli({"-C", "."});
  EXPECT_EQ(bare.status, 2);
  EXPECT_EQ(bare.err, RunCli({}).err);
}

// Exit status 1 with the folder and the system's reason, Japanese first; nothing runs.
TEST(CliDirectory, AFolderItCannotEnterFails) {
  ScratchDirectory dir;
  WriteBytes("a-file", "x");
  WriteBytes("パイルダーオン.txt", "a\r\n");
  for (const char* folder : {"no-such-folder", "a-file", "フォルダ/ない"}) {
    const CliRun run = RunCli({"-C", folder, "export", "fc2"});
    EXPECT_EQ(run.status, 1) << folder;
    EXPECT_EQ(run.out, "") << folder;
    EXPECT_TRUE(run.err.starts_with(std::string("hakobinger-cli: フォルダに移れません / cannot change to the folder ") + folder + ": "))
        << run.err;
    EXPECT_GT(run.err.size(), run.err.find(": ", 20) + 3) << "the system's reason follows: " << run.err;
  }
#ifndef _WIN32  // Windows words it its own way (in the user's language)
  EXPECT_NE(RunCli({"-C", "no-such-folder", "list"}).err.find("No such file or directory"), std::string::npos);
  EXPECT_NE(RunCli({"--directory=a-file", "list"}).err.find("Not a directory"), std::string::npos);
#endif
  EXPECT_FALSE(fs::exists("divorez_uvodez.txt"));
}

TEST(CliDirectory, WithoutItsFolderItIsWrongUsage) {
  ScratchDirectory dir;
  for (const char* word : {"-C", "--directory"}) {
    const CliRun run = RunCli({word});
    EXPECT_EQ(run.status, 2) << word;
    EXPECT_NE(run.err.find(std::string(word) + " needs a value"), std::string::npos) << run.err;
  }
  // After COMMAND it is no option of the program's.
  const CliRun late = RunCli({"list", "-C", "."});
  EXPECT_EQ(late.status, 2);
  EXPECT_NE(late.err.find("unknown option: -C"), std::string::npos) << late.err;
}

}  // namespace
