// hakobinger-cli export, notes and template, run as a script would: output streams, exit statuses, files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "export_template.h"
#include "file_io.h"
#include "import_notes.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

// Runs the tool inside work/ of the scratch directory; its output goes beside work/, not into it.
CliRun RunCli(const std::string& arguments) {
  fs::create_directories("work");
  const std::string command =
      std::string("cd work && '") + HAKOBINGER_CLI_PATH + "' " + arguments + " >../out.bin 2>../err.bin";
  const int raw = std::system(command.c_str());
  CliRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadBytes("out.bin"), ReadBytes("err.bin")};
  fs::remove("out.bin");
  fs::remove("err.bin");
  return run;
}

std::string TerminalLines(const std::string& message) {
  std::string text;
  for (std::size_t i = 0; i < message.size(); ++i) {
    if (message.compare(i, 2, "\r\n") == 0) {
      text += '\n';
      ++i;
    } else {
      text += message[i];
    }
  }
  return text + "\n";
}

const fs::path kMerged = fs::path("work") / PathFromUtf8("パイルダーオン.txt");
const fs::path kExport = fs::path("work") / "divorez_uvodez.txt";

TEST(CliTemplate, WritesThePreparedTemplateByteForByte) {
  ScratchDirectory dir;
  const CliRun prepared = RunCli("template");
  EXPECT_EQ(prepared.status, 0);
  EXPECT_EQ(prepared.err, "");
  EXPECT_EQ(prepared.out.size(), 711u);
  EXPECT_EQ(prepared.out, PrepareTemplate(ExportTemplate));

  const CliRun raw = RunCli("template --raw");
  EXPECT_EQ(raw.status, 0);
  EXPECT_EQ(raw.out, std::string(ExportTemplate));
}

TEST(CliTemplate, FullOutputIsAFailure) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  ScratchDirectory dir;
  fs::create_directories("work");
  const int raw = std::system((std::string("'") + HAKOBINGER_CLI_PATH + "' template >/dev/full 2>err.bin").c_str());
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  EXPECT_NE(ReadBytes("err.bin").find("cannot write to standard output"), std::string::npos);
}

struct TargetCase {
  const char* word;
  TargetBlog target;
};

const std::vector<TargetCase> kTargets = {
    {"fc2", 1}, {"1", 1}, {"ninja", 2}, {"2", 2}, {"seesaa", 3}, {"3", 3}, {"other", 4}, {"4", 4}, {"0", 0},
};

TEST(CliNotes, PrintsTheNotesOfEveryTargetWordAndNumber) {
  ScratchDirectory dir;
  for (const TargetCase& c : kTargets) {
    const CliRun run = RunCli(std::string("notes ") + c.word);
    EXPECT_EQ(run.status, 0) << c.word;
    EXPECT_EQ(run.out, TerminalLines(ComposeImportNotes(c.target))) << c.word;
    EXPECT_EQ(run.err, "") << c.word;
  }
}

TEST(CliUsage, WrongTargetsAndArgumentsAreUsageErrors) {
  ScratchDirectory dir;
  for (const char* arguments : {"notes", "notes 5", "notes fc２", "notes fc2 ninja", "export", "export -1",
                                "export blog", "export 1 2", "template --rawer", "template --raw x"}) {
    const CliRun run = RunCli(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(run.out, "") << arguments;
    EXPECT_NE(run.err.find("hakobinger-cli --help"), std::string::npos) << arguments;
  }
  EXPECT_FALSE(fs::exists(kExport));
}

TEST(CliExport, WritesTheImportFileForEachCharacterSet) {
  ScratchDirectory dir;
  fs::create_directories("work");
  WriteBytes(kMerged, "a\r\n\x82\xA0\rb\n");
  const std::string exported = TerminalLines("マ・ジ・ン・ガー\u3000\u3000ズェェェェェッ\r\n\r\nきっとうまくいくさ。");

  const CliRun fc2 = RunCli("export fc2");
  EXPECT_EQ(fc2.status, 0);
  EXPECT_EQ(fc2.out, exported);
  EXPECT_EQ(fc2.err, "");
  EXPECT_EQ(ReadBytes(kExport), "a\n\u3042\nb\n\n");

  const CliRun ninja = RunCli("export 2");
  EXPECT_EQ(ninja.status, 0);
  EXPECT_EQ(ReadBytes(kExport), "a\r\n\x82\xA0\r\nb\n\r\n");
}

TEST(CliExport, NoTargetAndNoMergedFileFailOnStandardError) {
  ScratchDirectory dir;
  fs::create_directories("work");
  WriteBytes(kExport, "earlier export\r\n");

  const CliRun none = RunCli("export 0");
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, TerminalLines("どのブログにするか決めてからおまじないしてよね。\r\n"
                                    "おまじないっつってもただただ祈るだけじゃないんだからね！"));

  const CliRun missing = RunCli("export other");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  const std::string message = TerminalLines(
      "パイルダーオン.txtが見つからないぜ！\r\n先に手順\uFF16ャーでパイルダー・オン！してからおまじないしてよね。");
  EXPECT_TRUE(missing.err.starts_with(message)) << missing.err;
  // The path and the system's reason follow, for whoever reads a script's log.
  EXPECT_NE(missing.err.find("パイルダーオン.txt: "), std::string::npos) << missing.err;
  EXPECT_EQ(ReadBytes(kExport), "earlier export\r\n");
}

TEST(CliExport, ExportNameHeldByAFolderFails) {
  ScratchDirectory dir;
  fs::create_directories(kExport);
  WriteBytes(kMerged, "a\r\n");
  const CliRun run = RunCli("export seesaa");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.err.starts_with(TerminalLines(
      "おまじない、失敗しちゃったぜ。\r\ndivorez_uvodez.txtが書けなかったから、もう一度おまじないしてみて。")))
      << run.err;
  EXPECT_NE(run.err.find("divorez_uvodez.txt: "), std::string::npos) << run.err;
  EXPECT_TRUE(fs::is_directory(kExport));
}

}  // namespace
