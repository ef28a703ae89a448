// hakobinger-cli's help and dispatch, row by row of its command table, and standard output that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive_merge.h"
#include "command_table.h"
#include "run_cli.h"
#include "scratch_directory.h"
#include "settings.h"
#include "target_blog.h"

namespace {

// The lines from "  hakobinger-cli NAME" up to the next usage line or the empty line after the last.
std::string SectionOf(const std::string& help, std::string_view name) {
  const std::string head = "  hakobinger-cli " + std::string(name);
  std::size_t start = help.find(head + " ");
  if (start == std::string::npos) return {};
  std::size_t end = help.find("\n  hakobinger-cli ", start + 1);
  if (end == std::string::npos) end = help.find("\n\n", start);
  return help.substr(start, end + 1 - start);
}

TEST(CliHelp, TheWholeHelpListsEveryCommandOfTheTable) {
  ScratchDirectory dir;
  const CliRun run = RunCli({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(run.out.starts_with("ファンブログハコビンガー コマンドライン版\n")) << run.out;
  // Each usage line alike: the name, one blank, the synopsis; then the command's help.
  for (const CliCommand& command : CliCommands()) {
    const std::string usage = "  hakobinger-cli " + std::string(command.name) + " " + command.Synopsis() + "\n";
    EXPECT_TRUE(SectionOf(run.out, command.name).starts_with(usage + command.help)) << usage << run.out;
  }
  // Every destination by its word and number, then none.
  std::string targets = "  TARGET: ";
  for (const TargetBlogInfo& row : TargetBlogRows()) targets += std::string(row.word) + " (" + std::to_string(row.target) + "), ";
  EXPECT_NE(run.out.find(targets + "0 (なし / none)\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("(URL: the source service, default " + std::string(SourceBaseUrl) + ").\n"), std::string::npos);
  // A newcomer learns from it how to see one command's help.
  EXPECT_NE(run.out.find("\n  hakobinger-cli COMMAND --help\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("(also help COMMAND).\n"), std::string::npos) << run.out;
  EXPECT_TRUE(run.out.ends_with("終了コード / Exit status: 0 成功 success, 1 失敗 failure, 2 使い方の誤り wrong usage\n"));
  for (const char* word : {"-h", "help"}) EXPECT_EQ(RunCli({word}).out, run.out) << word;
  // Without a command the help goes to standard error: it is wrong usage.
  const CliRun bare = RunCli({});
  EXPECT_EQ(bare.status, 2);
  EXPECT_EQ(bare.out, "");
  EXPECT_EQ(bare.err, run.out);
}

// Each way of asking for one command's help prints that command's part of the whole help and runs nothing.
TEST(CliHelp, EveryCommandHasItsOwnHelp) {
  ScratchDirectory dir;
  const std::string whole = RunCli({"--help"}).out;
  for (const CliCommand& command : CliCommands()) {
    const std::string name(command.name);
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {name, "--help"}, {name, "-h"}, {"help", name}, {name, "1", "--help"}}) {
      const CliRun run = RunCli(words);
      EXPECT_EQ(run.status, 0) << words[0] << " " << words[1];
      EXPECT_EQ(run.err, "") << words[0] << " " << words[1];
      EXPECT_TRUE(run.out.starts_with("使い方 / Usage:\n" + SectionOf(whole, name))) << run.out;
    }
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(CliHelp, ThePlaceholdersShownAreThoseTheCommandTakes) {
  ScratchDirectory dir;
  const std::string exportHelp = RunCli({"export", "--help"}).out;
  EXPECT_NE(exportHelp.find("  TARGET: "), std::string::npos);
  EXPECT_EQ(exportHelp.find("  FILE: "), std::string::npos);
  const std::string listHelp = RunCli({"list", "--help"}).out;
  EXPECT_EQ(listHelp.find("  TARGET: "), std::string::npos);
  EXPECT_NE(listHelp.find("  FILE:   "), std::string::npos);
}

TEST(CliHelp, AfterTheDoubleDashHelpIsAPath) {
  ScratchDirectory dir;
  const CliRun run = RunCli({"list", "--", "--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "\n--help\n");
}

TEST(CliHelp, UnknownCommandsAreUsageErrors) {
  ScratchDirectory dir;
  for (const std::vector<std::string>& words :
       std::vector<std::vector<std::string>>{{"frobnicate"}, {"help", "frobnicate"}, {"LIST"}, {"--list"}}) {
    const CliRun run = RunCli(words);
    EXPECT_EQ(run.status, 2) << words.back();
    EXPECT_EQ(run.out, "") << words.back();
    EXPECT_NE(run.err.find("unknown command: " + words.back()), std::string::npos) << run.err;
  }
}

// A full disk behind a redirection is no success, whichever command wrote there.
TEST(CliOutput, EveryCommandFailsWhenStandardOutputCannotBeWritten) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  ScratchDirectory dir;
  WriteBytes("archive/1/0", "a\r\n");
  const std::string page = (dir.path() / "archive/1/0").string();
  WriteBytes(MergedFileName, "a\r\n");
  const std::vector<std::vector<std::string>> cases = {
      {"--help"}, {"list", page}, {"merge", page}, {"export", "fc2"}, {"notes", "1"}, {"template"}, {"notes", "--help"},
      {"--version"},
  };
  for (const std::vector<std::string>& words : cases) {
    const CliRun run = RunCliInto("/dev/full", words);
    EXPECT_EQ(run.status, 1) << words[0];
    EXPECT_NE(run.err.find("cannot write to standard output: No space left on device"), std::string::npos)
        << words[0] << ": " << run.err;
  }
}

}  // namespace
