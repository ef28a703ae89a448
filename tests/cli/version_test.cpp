// hakobinger-cli --version: the name and project(VERSION) on one line, for scripts and bug reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_identity.h"
#include "run_cli.h"
#include "scratch_directory.h"

namespace {

TEST(CliVersion, BothSpellingsPrintTheNameAndTheVersion) {
  ScratchDirectory dir;
  const std::string expected =
      "hakobinger-cli (" + std::string(ProgramName) + ") " + std::string(ProgramVersion) + "\n";
  for (const char* word : {"--version", "-V"}) {
    const CliRun run = RunCli({word});
    EXPECT_EQ(run.status, 0) << word;
    EXPECT_EQ(run.out, expected) << word;
    EXPECT_EQ(run.err, "") << word;
  }
}

TEST(CliVersion, TakesNoArgument) {
  ScratchDirectory dir;
  const CliRun run = RunCli({"--version", "list"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("--version takes no argument"), std::string::npos) << run.err;
}

TEST(CliVersion, TheWholeHelpNamesIt) {
  ScratchDirectory dir;
  const std::string help = RunCli({"--help"}).out;
  EXPECT_NE(help.find("  hakobinger-cli --version\n"), std::string::npos) << help;
  // Only the whole help: one command's help is about that command.
  EXPECT_EQ(RunCli({"list", "--help"}).out.find("--version"), std::string::npos);
}

}  // namespace
