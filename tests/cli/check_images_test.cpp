// hakobinger-cli check, images and export --split-*, run as a script would: output, exit statuses, files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive_merge.h"
#include "file_io.h"
#include "final_export.h"
#include "rendered_blog.h"
#include "run_cli.h"
#include "scratch_directory.h"
#include "settings.h"
#include "split_export.h"

namespace fs = std::filesystem;

namespace {

// Runs the command line tool through RunCli and checks exit status, both output streams and the
// files left behind. Each test makes its ScratchDirectory first, because inputs and results are
// named by relative paths and must land in that folder. Entry and MergedEntry build the input
// text, which WriteBytes stores under the merged or the export name before the tool runs. The
// statuses keep to one scheme: 0 for success, 1 for errors found or a failed run, 2 for wrong
// usage.
const fs::path kMerged = PathFromUtf8(MergedFileName);
const fs::path kExport = PathFromUtf8(ExportFileName);
// The service the images are still loaded from, as this build is configured.
const std::string kSource(SourceBaseUrl);

// With a one-line body an entry is exactly seven lines, each ended by LF; the line numbers and
// line-end counts expected below rest on that. The body is passed without its last line break,
// which is added here.
std::string Entry(std::string_view title, std::string_view bodyLine = "<p>本文</p>") {
  return "TITLE: " + std::string(title) + "\nDATE: 04/01/2012 12:00:00\n-----\nBODY:\n" + std::string(bodyLine) +
         "\n-----\n--------\n";
}

// The same lines as the merged file has them, with CR LF.
std::string MergedEntry(std::string_view title) {
  std::string entry = Entry(title);
  // Inserting the CR pushes the LF one place on, so the search resumes two places later: in "a\nb"
  // the LF at 1 moves to 2 and the next search starts at 3. A step of one would find the same LF
  // forever.
  for (std::size_t at = 0; (at = entry.find('\n', at)) != std::string::npos; at += 2) entry.insert(at, "\r");
  return entry;
}

TEST(CliCheck, ACleanImportFilePassesWithItsSummary) {
  ScratchDirectory dir;
  // Two entries of seven lines give the 14 LF expected below, and only the second holds an image,
  // hence the count of 1.
  WriteBytes(kExport, Entry("一つ目") + Entry("二つ目", "<img src=\"" + kSource + "/a.jpg\">"));
  const CliRun run = RunCli({"check"});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(run.out.starts_with(std::string(ExportFileName) + "\n")) << run.out;
  for (const char* shown : {"文字コード / encoding: UTF-8\n", "記事 / entries: 2\n", "改行 / line ends: LF 14\n",
                            "引越し先 / destinations: FC2ブログ、その他ブログ\n",
                            "元のサービスから読む画像 / images still loaded from the source service: 1\n",
                            "エラー 0 件、警告 0 件 / 0 errors, 0 warnings\n"})
    EXPECT_NE(run.out.find(shown), std::string::npos) << shown << "\n" << run.out;
}

TEST(CliCheck, ErrorsAreListedInBothLanguagesAndExitWithOne) {
  ScratchDirectory dir;
  WriteBytes("glued.txt", "TITLE: 日記\r\nDATE: 04/01/2012 12:00:00\r\n-----\r\nBODY:\r\nx\r\n-----COMMENT:\r\nAUTHOR: a\r\n-----\r\n--------\r\n");
  const CliRun run = RunCli({"check", "glued.txt"});
  EXPECT_EQ(run.status, 1);
  // Findings are the result of the check and go to standard output; standard error stays empty
  // even though the status is 1.
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("エラー / error  6 行目 / line 6  「日記」\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("    「-----」と次の見出しが同じ行にあります。"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("    \"-----\" and the next head share a line; importers drop that whole section.\n"), std::string::npos);
  EXPECT_NE(run.out.find("    > -----COMMENT:\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("エラー 1 件、警告 0 件 / 1 error, 0 warnings\n"), std::string::npos) << run.out;
}

TEST(CliCheck, JsonForScripts) {
  ScratchDirectory dir;
  WriteBytes(kExport, Entry("題 \"引用\"") + "TITLE: 残り\n");
  const CliRun run = RunCli({"check", "--json", "--target", "fc2"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.starts_with("{\n  \"file\": \"" + std::string(ExportFileName) + "\",\n")) << run.out;
  for (const char* shown : {"\"entries\": 1,", "\"destinations\": [\"FC2ブログ\"],", "\"errors\": 1,",
                            "\"counts\": {\"text-after-last-entry\": 1},",
                            "{\"code\": \"text-after-last-entry\", \"severity\": \"error\", \"line\": 8, \"title\": \"残り\"",
                            "\"firstDate\": \"04/01/2012 12:00:00\","})
    EXPECT_NE(run.out.find(shown), std::string::npos) << shown << "\n" << run.out;
  // Together with the opening checked above, this shows that nothing is printed before or after
  // the JSON object, so a script can parse the whole output.
  EXPECT_TRUE(run.out.ends_with("\n  ]\n}\n"));
}

TEST(CliCheck, TheDestinationDecidesWhichLimitsApply) {
  ScratchDirectory dir;
  std::string body;
  // 17 times 8,000 bytes plus 16 line breaks; the last line goes without one because Entry adds
  // it. The same file must pass for ninja and fail for fc2.
  for (int i = 0; i < 17; ++i) body += std::string(8000, 'b') + (i < 16 ? "\n" : "");  // 136,016 bytes in 17 lines
  WriteBytes(kExport, Entry("大きい", body));
  EXPECT_EQ(RunCli({"check", "--target", "ninja"}).status, 0);
  // Written in capitals here and in small letters below: the destination's name is matched in
  // either case.
  const CliRun fc2 = RunCli({"check", "--target", "FC2"});
  EXPECT_EQ(fc2.status, 1);
  EXPECT_NE(fc2.out.find("> FC2ブログ: "), std::string::npos) << fc2.out;
  EXPECT_EQ(RunCli({"check"}).status, 1) << "every destination with limits when none is given";
  const CliRun none = RunCli({"check", "--target", "0"});
  EXPECT_EQ(none.status, 0) << "0: no destination's limits";
  EXPECT_NE(none.out.find("引越し先 / destinations: なし / none\n"), std::string::npos) << none.out;
  // A repeated --target adds a destination instead of replacing the earlier one, so the fc2 limit
  // still fails the file.
  const CliRun two = RunCli({"check", "--target", "ninja", "--target", "fc2"});
  EXPECT_EQ(two.status, 1);
  EXPECT_NE(two.out.find("引越し先 / destinations: 忍者ブログ、FC2ブログ\n"), std::string::npos) << two.out;
}

TEST(CliCheck, TheEncodingCanBeForced) {
  ScratchDirectory dir;
  // The Japanese title and body become CP932 bytes that are not valid UTF-8. The guess therefore
  // has to settle on Shift_JIS, while forcing UTF-8 turns the same bytes into errors.
  WriteBytes(kExport, rendered::ToCp932(Entry("日記")));
  const CliRun guessed = RunCli({"check"});
  EXPECT_EQ(guessed.status, 0);
  EXPECT_NE(guessed.out.find("文字コード / encoding: Shift_JIS (CP932)\n"), std::string::npos) << guessed.out;
  const CliRun forced = RunCli({"check", "--encoding", "utf-8"});
  EXPECT_EQ(forced.status, 1);
  EXPECT_NE(forced.out.find("文字コード / encoding: UTF-8（指定 / as given）\n"), std::string::npos) << forced.out;
  EXPECT_NE(forced.out.find("Bytes that are no character in the encoding"), std::string::npos) << forced.out;
}

TEST(CliCheck, AFileThatCannotBeReadIsNamedWithTheReason) {
  ScratchDirectory dir;
  const CliRun run = RunCli({"check", "nowhere.txt"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("nowhere.txt: "), std::string::npos) << run.err;
#ifndef _WIN32  // Windows words it its own way (in the user's language)
  EXPECT_NE(run.err.find("No such file"), std::string::npos) << run.err;
#endif
  EXPECT_EQ(RunCli({"images"}).status, 1) << "no divorez_uvodez.txt here";
}

TEST(CliCheck, WrongUsageExitsWithTwo) {
  ScratchDirectory dir;
  // A readable export file is in place, so a status of 2 comes from the words themselves and not
  // from a missing file, which would give 1.
  WriteBytes(kExport, Entry("x"));
  // Every case needs at least two words, since the failure messages below read words[1].
  const std::vector<std::vector<std::string>> cases = {
      {"check", "--target"},       {"check", "--target", "blog"}, {"check", "--encoding", "latin1"},
      {"check", "a.txt", "b.txt"}, {"check", "--verbose"},        {"images", "a.txt", "b.txt"},
      {"images", "--json"},        {"export", "fc2", "--split-entries", "0"}, {"export", "fc2", "--split-mb"},
      {"export", "fc2", "--split-mb", "x"},                       {"export", "--split-entries", "3"},
  };
  for (const std::vector<std::string>& words : cases) {
    const CliRun run = RunCli(words);
    EXPECT_EQ(run.status, 2) << words[0] << " " << words[1];
    EXPECT_EQ(run.out, "") << words[0] << " " << words[1];
    EXPECT_NE(run.err.find("hakobinger-cli --help"), std::string::npos) << words[0] << " " << words[1];
  }
}

TEST(CliImages, PrintsEachSourceAddressOnceInFirstSeenOrder) {
  ScratchDirectory dir;
  // The first address comes twice and must be printed once, the second stands in single quotes,
  // and the one on another host must be left out. The file is CP932, yet the addresses are
  // expected in UTF-8.
  WriteBytes(kExport, rendered::ToCp932(Entry("写真", "<img src=\"" + kSource + "/p/写真.jpg\"><img src='" + kSource + "/p/b.gif'>") +
                                        Entry("次", "<img src=\"" + kSource + "/p/写真.jpg\"><img src=\"https://example.com/c.jpg\">")));
  const CliRun run = RunCli({"images"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kSource + "/p/写真.jpg\n" + kSource + "/p/b.gif\n");
  WriteBytes("none.txt", Entry("なし"));
  EXPECT_EQ(RunCli({"images", "none.txt"}).out, "");
}

TEST(CliExportInParts, PrintsThePartsWrittenAndRemovesStaleOnes) {
  ScratchDirectory dir;
  WriteBytes(kMerged, rendered::ToCp932(MergedEntry("1") + MergedEntry("2") + MergedEntry("3")));
  // Three entries at two to a part make parts 1 and 2. The old files under those names are
  // overwritten, while 3 and 4 would pass for parts of this export and have to go.
  for (int n = 1; n <= 4; ++n) WriteBytes(PathFromUtf8(PartFileName(n)), "old");
  const CliRun run = RunCli({"export", "ninja", "--split-entries", "2"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("divorez_uvodez-001.txt  2 記事 / entries, ")) << run.out;
  EXPECT_NE(run.out.find("\ndivorez_uvodez-002.txt  1 記事 / entries, "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("removed a part of an earlier split: divorez_uvodez-003.txt\n"
                         "前の分割の残りを消しました / removed a part of an earlier split: divorez_uvodez-004.txt\n"),
            std::string::npos)
      << run.out;
  EXPECT_TRUE(run.out.ends_with("きっとうまくいくさ。\n")) << run.out;
  EXPECT_FALSE(fs::exists(PathFromUtf8(PartFileName(4))));
  EXPECT_FALSE(fs::exists(kExport)) << "the single export is not written";
  // Part 2 holds the third entry alone, byte for byte as in the merged file: for ninja both CP932
  // and CR LF are kept.
  EXPECT_EQ(ReadBytes(PathFromUtf8(PartFileName(2))), rendered::ToCp932(MergedEntry("3")));
}

// A script may write an option and its value as one word, as list and merge take them.
TEST(CliOptions, AValueJoinedWithEqualsCountsAsGivenApart) {
  ScratchDirectory dir;
  WriteBytes(kMerged, rendered::ToCp932(MergedEntry("1") + MergedEntry("2") + MergedEntry("3")));
  const CliRun apart = RunCli({"export", "ninja", "--split-entries", "2"});
  ASSERT_EQ(apart.status, 0) << apart.err;
  // Read before the next run, which writes its parts under the same names.
  const std::string firstPart = ReadBytes(PathFromUtf8(PartFileName(1)));
  const CliRun joined = RunCli({"export", "--split-entries=2", "ninja"});
  EXPECT_EQ(joined.status, 0) << joined.err;
  EXPECT_EQ(joined.out, apart.out);
  EXPECT_EQ(ReadBytes(PathFromUtf8(PartFileName(1))), firstPart);

  // The split runs above leave no single export file, so this one writes the file that check reads
  // by default.
  RunCli({"export", "fc2"});
  const CliRun check = RunCli({"check", "--target=ninja", "--encoding=utf-8"});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  EXPECT_EQ(check.out, RunCli({"check", "--target", "ninja", "--encoding", "utf-8"}).out);
  EXPECT_EQ(RunCli({"check", "--json=yes"}).status, 2) << "--json takes no value";
}

// A misspelt option is named as an option, not taken for an unknown destination.
TEST(CliOptions, AnUnknownExportOptionIsNamed) {
  ScratchDirectory dir;
  // With no merged file in the folder, an export that got as far as looking for it would end with
  // 1; the 2 shows that the options are judged first.
  for (const char* option : {"--split", "--split-entrys=3", "-s"}) {
    const CliRun run = RunCli({"export", "fc2", option});
    EXPECT_EQ(run.status, 2) << option;
    EXPECT_EQ(run.out, "") << option;
    EXPECT_NE(run.err.find(std::string("unknown option: ") + option + "\n"), std::string::npos) << run.err;
  }
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(CliExportInParts, AFailureIsReportedAsTheExportsIs) {
  ScratchDirectory dir;
  const CliRun missing = RunCli({"export", "fc2", "--split-mb", "10"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(missing.err.starts_with("パイルダーオン.txtが見つからないぜ！\n")) << missing.err;
  WriteBytes(kMerged, MergedEntry("1") + MergedEntry("2"));
  // A folder under the second part's name makes that file impossible to write, on whatever system
  // the test runs.
  fs::create_directory(PathFromUtf8(PartFileName(2)));
  const CliRun folder = RunCli({"export", "fc2", "--split-entries", "1"});
  EXPECT_EQ(folder.status, 1);
  EXPECT_TRUE(folder.err.starts_with("おまじない、失敗しちゃったぜ。\ndivorez_uvodez-002.txtが書けなかったから")) << folder.err;
  EXPECT_NE(folder.err.find("divorez_uvodez-002.txt: "), std::string::npos) << folder.err;
  // The failure must not leave part 1 behind, where it could be taken for a complete export.
  EXPECT_FALSE(fs::exists(PathFromUtf8(PartFileName(1))));
}

}  // namespace
