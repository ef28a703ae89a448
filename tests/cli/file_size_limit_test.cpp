// hakobinger-cli under a file-size limit (ulimit -f) left as the shell sets it: each save fails as on a full disk, with no temporary file left.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "archive_merge.h"
#include "final_export.h"
#include "run_cli.h"
#include "scratch_directory.h"

namespace {

namespace fs = std::filesystem;

const std::string kEarlier = "an earlier file, byte for byte\r\n";
// Far beyond the limit below (100 blocks of 512 or 1024 bytes, as the shell counts them).
const std::string kLargeBody(400 * 1024, 'x');

struct LimitedRun {
  int status = -1;  // -1: not a normal exit (the tool died of SIGXFSZ)
  std::string err;
};

// The tool started by a shell that lowered its file-size limit first; SIGXFSZ keeps the action the
// shell gave it (the default, which ends the program). Its messages go outside the current directory.
LimitedRun RunUnderFileSizeLimit(const std::string& words, const fs::path& errFile) {
  const std::string command = "ulimit -f 100 && exec '" + std::string(CliPath()) + "' " + words + " 2>'" +
                              errFile.string() + "' >/dev/null";
  const int raw = std::system(("sh -c \"" + command + "\"").c_str());
  LimitedRun run;
  if (WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
  run.err = ReadBytes(errFile);
  return run;
}

TEST(CliFileSizeLimit, EachSaveFailsWithTheFileAndTheReasonAndLeavesNoTemporaryFile) {
  const std::string merged = "TITLE: a\r\nBODY:\r\n" + kLargeBody + "\r\n--------\r\nTITLE: b\r\n--------\r\n";
  struct Case {
    const char* what;
    std::string words;
    std::string failedFirstLine;  // the outcome's message
    std::string target;           // the file that stays as it was
  };
  const Case cases[] = {
      {"merge", "merge --paths-from paths.txt", "パイルダー・オン！出来なかったぜ。\n", std::string(MergedFileName)},
      {"export", "export ninja", "おまじない、失敗しちゃったぜ。\n", std::string(ExportFileName)},
      {"split export", "export fc2 --split-entries 1", "おまじない、失敗しちゃったぜ。\n", "divorez_uvodez-001.txt"},
  };
  const fs::path errFolder = MakeFreshFolder("hakobinger-file-size-limit");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory dir;
    WriteBytes("page/0", merged);
    WriteBytes("paths.txt", "page/0\n");
    if (c.target != MergedFileName) WriteBytes(MergedFileName, merged);
    WriteBytes(c.target, kEarlier);
    const auto before = NamesInCurrentDirectory();

    const LimitedRun run = RunUnderFileSizeLimit(c.words, errFolder / "err.txt");

    EXPECT_EQ(run.status, 1) << "a file-size limit must not end the program by its signal";
    EXPECT_TRUE(run.err.starts_with(c.failedFirstLine)) << run.err;
    EXPECT_NE(run.err.find(": File too large\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.target == MergedFileName ? c.target : "divorez_uvodez"), std::string::npos) << run.err;
    EXPECT_EQ(NamesInCurrentDirectory(), before) << "a temporary file was left";
    EXPECT_TRUE(ReadBytes(c.target) == kEarlier) << "the earlier file changed";
  }
  fs::remove_all(errFolder);
}

}  // namespace
