// hakobinger-cli export, notes and template, run as a script would: output streams, exit statuses, files.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "archive_merge.h"
#include "export_template.h"
#include "file_io.h"
#include "final_export.h"
#include "import_notes.h"
#include "message_lines.h"
#include "run_cli.h"
#include "scratch_directory.h"
#include "target_blog.h"

namespace fs = std::filesystem;

namespace {

// Checks the export, notes and template commands of the tool by running each one in a scratch
// directory and comparing its exit status, both output streams and the files it leaves. Expected
// texts come partly from the library functions the tests link to and partly from literals, so a
// change on either side shows up. Status 1 stands for a failed command and 2 for wrong usage. The
// export tests write the merged file first, because the command reads it from the current
// directory; where it is absent, that absence is the case under test.
const fs::path kMerged = PathFromUtf8(MergedFileName);
const fs::path kExport = PathFromUtf8(ExportFileName);

TEST(CliTemplate, WritesThePreparedTemplateByteForByte) {
  ScratchDirectory dir;
  const CliRun prepared = RunCli({"template"});
  EXPECT_EQ(prepared.status, 0);
  EXPECT_EQ(prepared.err, "");
  // The literal size pins the result itself: the next comparison calls the library's own function,
  // so on its own it would still pass if the template and the output changed together.
  EXPECT_EQ(prepared.out.size(), 711u);
  EXPECT_EQ(prepared.out, PrepareTemplate(ExportTemplate));

  const CliRun raw = RunCli({"template", "--raw"});
  EXPECT_EQ(raw.status, 0);
  EXPECT_EQ(raw.out, std::string(ExportTemplate));
}

// /dev/full can be opened like any file but refuses each write for lack of space, so the failure
// appears only if the tool checks its writes or the final flush.
TEST(CliTemplate, FullOutputIsAFailure) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  ScratchDirectory dir;
  const CliRun run = RunCliInto("/dev/full", {"template"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot write to standard output"), std::string::npos);
}

std::string Upper(std::string_view word) {
  std::string upper(word);
  // The cast to unsigned char comes first because std::toupper is undefined for negative values,
  // which a plain char can hold.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// Every destination by its word in any case and by its number; 0 is none chosen.
TEST(CliNotes, PrintsTheNotesOfEveryTargetWordAndNumber) {
  ScratchDirectory dir;
  // These three are written out by hand, so word and number are also tied together without the
  // table that supplies the other cases; "Ninja" adds mixed case, which Upper never produces.
  std::vector<std::pair<std::string, TargetBlog>> cases = {{"0", 0}, {"FC2", 1}, {"Ninja", 2}};
  for (const TargetBlogInfo& row : TargetBlogRows()) {
    cases.emplace_back(row.word, row.target);
    cases.emplace_back(Upper(row.word), row.target);
    cases.emplace_back(std::to_string(row.target), row.target);
  }
  for (const auto& [word, target] : cases) {
    const CliRun run = RunCli({"notes", word});
    EXPECT_EQ(run.status, 0) << word;
    EXPECT_EQ(run.out, TerminalLines(ComposeImportNotes(target))) << word;
    EXPECT_EQ(run.err, "") << word;
  }
}

TEST(CliUsage, WrongTargetsAndArgumentsAreUsageErrors) {
  ScratchDirectory dir;
  // One above the number of destinations, so the case stays out of range when a destination is
  // added.
  const std::string pastTheLast = std::to_string(TargetBlogCount + 1);
  // The near misses matter most here: a full-width digit in place of the 2, an empty word, a
  // leading zero, a surplus argument and an option that merely begins like --raw. None may be
  // taken for the valid form it resembles.
  const std::vector<std::vector<std::string>> cases = {
      {"notes"}, {"notes", pastTheLast}, {"notes", "fc\uFF12"}, {"notes", "fc2", "ninja"}, {"notes", ""},
      {"export"}, {"export", "-1"}, {"export", "01"}, {"export", "blog"}, {"export", "1", "2"},
      {"template", "--rawer"}, {"template", "--raw", "x"},
  };
  for (const std::vector<std::string>& words : cases) {
    // The first case has a single word, so words[1] may be read only after the size check.
    const std::string shown = words.size() > 1 ? words[0] + " " + words[1] : words[0];
    const CliRun run = RunCli(words);
    EXPECT_EQ(run.status, 2) << shown;
    EXPECT_EQ(run.out, "") << shown;
    EXPECT_NE(run.err.find("hakobinger-cli --help"), std::string::npos) << shown;
  }
  EXPECT_FALSE(fs::exists(kExport));
}

// The line after the export's message: the import file in the current directory, in full.
std::string ExportFileLine(const std::string& rest) {
  // The path is built from the current directory at the time of the call, so this has to be called
  // while the test's ScratchDirectory is alive.
  return "ファイル / file: " + PathToUtf8(fs::current_path() / PathFromUtf8(ExportFileName)) + "  " + rest + "\n";
}

TEST(CliExport, WritesTheImportFileForEachCharacterSet) {
  ScratchDirectory dir;
  // One line end of each kind: CR LF, a lone CR and a lone LF. The bytes 82 A0 are the Shift_JIS
  // form of U+3042, and without any entry fields the count in the message is 0.
  WriteBytes(kMerged, "a\r\n\x82\xA0\rb\n");
  const std::string exported = TerminalLines("マ・ジ・ン・ガー\u3000\u3000ズェェェェェッ\r\n\r\nきっとうまくいくさ。");

  const CliRun fc2 = RunCli({"export", "fc2"});
  EXPECT_EQ(fc2.status, 0);
  EXPECT_EQ(fc2.out, exported + ExportFileLine("0 記事 / entries, UTF-8, LF"));
  EXPECT_EQ(fc2.err, "");
  // In UTF-8 each of the three line ends becomes LF, and one more LF closes the file.
  EXPECT_EQ(ReadBytes(kExport), "a\n\u3042\nb\n\n");

  const CliRun ninja = RunCli({"export", "2"});
  EXPECT_EQ(ninja.status, 0);
  EXPECT_EQ(ninja.out, exported + ExportFileLine("0 記事 / entries, Shift_JIS, CR LF"));
  // In Shift_JIS the lone CR becomes CR LF but the lone LF after b stays as it is; the closing
  // line end is CR LF. The character's bytes pass through unchanged.
  EXPECT_EQ(ReadBytes(kExport), "a\r\n\x82\xA0\r\nb\n\r\n");
}

// What the UTF-8 export could not convert is said on standard error, after the fixed message
// stays as it is, for the whole export and for the split; the Shift_JIS export converts nothing.
TEST(CliExport, SaysHowManyCharactersItCouldNotConvertAndWhere) {
  ScratchDirectory dir;
  WriteBytes(kMerged, "TITLE: a\r\nBODY:\r\nb\x80\xA0" "c\r\n\xFD\r\n--------\r\n");
  const std::string exported = TerminalLines("マ・ジ・ン・ガー\u3000\u3000ズェェェェェッ\r\n\r\nきっとうまくいくさ。");
  const std::string warning =
      "警告 / warning: UTF-8にできなかった文字が3文字あって、U+FFFD（\uFFFD）になったよ（最初のはパイルダーオン.txtの3行目）。\n"
      "    3 characters could not be converted to UTF-8 and became U+FFFD (the first on line 3 of パイルダーオン.txt).\n";
  const CliRun fc2 = RunCli({"export", "fc2"});
  EXPECT_EQ(fc2.status, 0);
  EXPECT_EQ(fc2.out, exported + ExportFileLine("1 記事 / entries, UTF-8, LF"));
  EXPECT_EQ(fc2.err, warning);
  const CliRun parts = RunCli({"export", "fc2", "--split-entries", "1"});
  EXPECT_EQ(parts.status, 0);
  // The split prints other lines before the message, so only the end of its output is compared.
  EXPECT_TRUE(parts.out.ends_with(exported)) << parts.out;
  EXPECT_EQ(parts.err, warning);
  const CliRun ninja = RunCli({"export", "ninja"});
  EXPECT_EQ(ninja.status, 0);
  EXPECT_EQ(ninja.err, "");
}

TEST(CliExport, NoTargetAndNoMergedFileFailOnStandardError) {
  ScratchDirectory dir;
  // An export from before, so that the last check can show that none of the failing runs touched
  // it.
  WriteBytes(kExport, "earlier export\r\n");

  // 0 is a valid argument meaning no destination, so this fails with status 1 and the wizard's
  // message, not with the usage error of status 2.
  const CliRun none = RunCli({"export", "0"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, TerminalLines("どのブログにするか決めてからおまじないしてよね。\r\n"
                                    "おまじないっつってもただただ祈るだけじゃないんだからね！"));

  const CliRun missing = RunCli({"export", "other"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  // The wizard's text points to its step 6; the command line's to the merge command, in both languages.
  const std::string message = TerminalLines(
      "パイルダーオン.txtが見つからないぜ！\r\n先に hakobinger-cli merge でパイルダー・オン！してからおまじないしてよね。\r\n"
      "パイルダーオン.txt was not found: run hakobinger-cli merge first.");
  EXPECT_TRUE(missing.err.starts_with(message)) << missing.err;
  const CliRun parts = RunCli({"export", "other", "--split-entries", "5"});
  EXPECT_EQ(parts.status, 1);
  EXPECT_TRUE(parts.err.starts_with(message)) << parts.err;
  // The path and the system's reason follow, for whoever reads a script's log.
  EXPECT_NE(missing.err.find(std::string(MergedFileName) + ": "), std::string::npos) << missing.err;
  EXPECT_EQ(ReadBytes(kExport), "earlier export\r\n");
}

TEST(CliExport, ExportNameHeldByAFolderFails) {
  ScratchDirectory dir;
  // A folder under the export's name makes the write fail even for root, whom file permissions
  // would not stop.
  fs::create_directories(kExport);
  WriteBytes(kMerged, "a\r\n");
  const CliRun run = RunCli({"export", "seesaa"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.err.starts_with(TerminalLines(
      "おまじない、失敗しちゃったぜ。\r\ndivorez_uvodez.txtが書けなかったから、もう一度おまじないしてみて。")))
      << run.err;
  EXPECT_NE(run.err.find(std::string(ExportFileName) + ": "), std::string::npos) << run.err;
  EXPECT_TRUE(fs::is_directory(kExport));
}

}  // namespace
