// hakobinger-cli list and merge as a script runs them: output, files, exit status and usage errors.
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "archive_merge.h"
#include "fault_support.h"
#include "file_io.h"
#include "page_findings.h"
#include "run_cli.h"
#include "scratch_directory.h"
#include "settings.h"

namespace {

// The system's words for a file that is not there, or whose folder is not there either.
std::string MissingFileReason(bool folderMissingToo) {
#ifdef _WIN32
  return SystemReason(folderMissingToo ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND);
#else
  (void)folderMissingToo;
  return "No such file or directory";
#endif
}

// The line after the merge's message: the merged file in the current directory, in full.
std::string MergedFileLine(const std::string& entries) {
  return "ファイル / file: " + PathToUtf8(std::filesystem::current_path() / PathFromUtf8(MergedFileName)) + "  " + entries +
         " 記事 / entries, Shift_JIS, CR LF\n";
}

class ListMergeCli : public ::testing::Test {
 protected:
  std::string Page(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = dir_.path() / "archive" / name;
    std::filesystem::create_directories(path.parent_path());
    WriteBytes(path, bytes);
    return path.string();
  }
  std::string Archive() const { return (dir_.path() / "archive").string() + "/"; }

  ScratchDirectory dir_;
};

TEST_F(ListMergeCli, ListPrintsDropFolderThenNamesInListOrder) {
  const CliRun run = RunCli({"list", "/dl/a/archive/7/0", "/dl/a/archive/128/0", "/dl/b/archive/1000/0"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "/dl/b/archive/\n1000/0\n128/0\n7/0\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(ListMergeCli, ListTakesPathsFromAFileAndFromStandardInput) {
  WriteBytes("paths.txt", "/dl/archive/7/0\r\n\n/dl/archive/12/0\n/dl/x/archive/ソ/0");
  CliRun run = RunCli({"list", "/dl/first/0", "--paths-from", "paths.txt"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "/dl/x/archive/\n12/0\n7/0\nfirst/0\nソ/0\n");

  run = RunCli({"list", "--paths-from=-"}, "/s/archive/2/0\n/s/archive/1/0\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "/s/archive/\n1/0\n2/0\n");

  // A byte-order mark, as Windows' editors write one, is no part of the first path.
  WriteBytes("bom.txt", "\xEF\xBB\xBF/s/archive/ソ/0\r\n/s/archive/1/0\r\n");
  run = RunCli({"list", "--paths-from", "bom.txt"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "/s/archive/\n1/0\nソ/0\n");
}

TEST_F(ListMergeCli, ListOfNothingIsAnEmptyFolderLine) {
  const CliRun run = RunCli({"list"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "\n");
}

TEST_F(ListMergeCli, MergeWritesTheMergedFileAndSaysSo) {
  const std::string entry = "TITLE: t\r\nDATE: 04/01/2012 12:00:00\r\n-----\r\nBODY:\r\n";
  Page("1/0", entry + "a\r\nb\r\n-----\r\n--------");
  const CliRun run = RunCli({"merge", Page("2/0", entry + "<img src=\"/b.gif\">\n-----\n--------\n"), Archive() + "1/0"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "無事、パイルダー・オン！出来ましたよ。\n" + MergedFileLine("2"));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadBytes(MergedFileName), entry + "a\r\nb\r\n-----\r\n--------\r\n" + entry + "<img src=\"" +
                                             std::string(SourceBaseUrl) + "/b.gif\">\r\n-----\r\n--------\r\n");
}

// A page with no entry, or with bytes that are no character, is merged as ever and named on
// standard error, then the count; the exit status stays that of the merge.
TEST_F(ListMergeCli, MergeWarnsOfPagesThatNoImporterTakes) {
  const std::string html = Page("1/0", "<!DOCTYPE html>\r\n<html></html>\r\n");
  const std::string picture = Page("2/0", std::string("GIF89a\x01\x00\xff\xff", 10));
  const std::string entry = Page("3/0", "TITLE: t\r\nDATE: 04/01/2012 12:00:00\r\n--------\r\n");
  const CliRun run = RunCli({"merge", html, picture, entry});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "無事、パイルダー・オン！出来ましたよ。\n" + MergedFileLine("1"));
  std::string expected;
  for (const PageFinding& finding : {PageFinding{PageFindingKind::NoEntry, html}, PageFinding{PageFindingKind::NoEntry, picture},
                                     PageFinding{PageFindingKind::NotCp932, picture, 1}}) {
    const PageFindingText text = DescribePageFinding(finding);
    expected += "hakobinger-cli: 警告 / warning: " + finding.path + "\n    " + text.japanese + "\n    " + text.english + "\n";
  }
  EXPECT_EQ(run.err, expected + "hakobinger-cli: 警告 3 件 / 3 warnings\n");
  EXPECT_NE(ReadBytes(MergedFileName).find("<!DOCTYPE html>\r\n"), std::string::npos);
}

// The downloaded folder and a page in it: every copy is merged, and one warning names the pages
// merged more than once, with their count.
TEST_F(ListMergeCli, MergeWarnsOnceOfPagesMergedMoreThanOnce) {
  const std::string entry = "TITLE: t\r\nDATE: 04/01/2012 12:00:00\r\n--------\r\n";
  const std::string five = Page("5/0", entry);
  Page("6/0", entry);
  const PageFindingText again = DescribeMergedAgain(1);
  const CliRun run = RunCli({"merge", (dir_.path() / "archive").string(), five});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "無事、パイルダー・オン！出来ましたよ。\n" + MergedFileLine("3"));
  EXPECT_EQ(run.err, "hakobinger-cli: 警告 / warning: " + again.japanese + "\n    " + again.english + "\n" + "    " + five +
                         "\n" + "hakobinger-cli: 警告 1 件 / 1 warning\n");
  EXPECT_EQ(ReadBytes(MergedFileName), entry + entry + entry) << "the list and the merge keep every copy";

  EXPECT_EQ(DescribeMergedAgain(2).english, "2 pages were merged more than once; the import would hold their articles as often.");
  EXPECT_EQ(DescribeMergedAgain(1).english, "1 page was merged more than once; the import would hold its article as often.");
}

// A folder, on the command line or in a paths file, stands for the pages (files named 0) below it.
TEST_F(ListMergeCli, AFolderBringsThePagesBelowIt) {
  const std::string sep = PathToUtf8(std::filesystem::path("/").make_preferred());
  Page("7/0", "seven\r\n");
  Page("128/0", "one-two-eight\r\n");
  Page("deep/er/0", "deeper\r\n");
  Page("128/index.html", "<html>\r\n");
  std::filesystem::create_directories(dir_.path() / "nothing-here/sub");
  const std::string archive = (dir_.path() / "archive").string();
  const std::string loose = (dir_.path() / "loose" / "0").string();
  WriteBytes(dir_.path() / "loose" / "0", "loose\r\n");
  WriteBytes("paths", archive + "\n" + (dir_.path() / "nothing-here").string() + "\n");

  CliRun run = RunCli({"list", loose, "--paths-from", "paths"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, archive + sep + "deep" + sep + "\n128" + sep + "0\n7" + sep + "0\ner" + sep + "0\nloose" + sep + "0\n");
  EXPECT_EQ(run.err, "");

  // Read from each page's own folder, in list order.
  run = RunCli({"merge", archive, loose});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(MergedFileName), "one-two-eight\r\nseven\r\ndeeper\r\nloose\r\n");

  // A folder without pages adds nothing and says nothing: the list is empty, the merge has no files.
  run = RunCli({"list", (dir_.path() / "nothing-here").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "\n");
  EXPECT_EQ(run.err, "");
  run = RunCli({"merge", (dir_.path() / "nothing-here").string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "ファイルを選んでくれなきゃ出来ないぜ！\n");
}

TEST_F(ListMergeCli, MergeWithAnotherBase) {
  WriteBytes("paths", Page("1/0", "src='/x'") + "\n");
  const CliRun run = RunCli({"merge", "--base", "http://mirror.example", "--paths-from", "paths"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(MergedFileName), "src='http://mirror.example/x'\r\n");
}

// An address typed with the slash after the host, as a browser shows it, gives the same file.
TEST_F(ListMergeCli, MergeWithABaseEndingInASlash) {
  WriteBytes("paths", Page("1/0", "src='/x'") + "\n");
  for (const char* base : {"http://mirror.example/", "http://mirror.example//", "--base=http://mirror.example/"}) {
    const bool glued = std::string(base).starts_with("--");
    const CliRun run = glued ? RunCli({"merge", base, "--paths-from", "paths"})
                             : RunCli({"merge", "--base", base, "--paths-from", "paths"});
    EXPECT_EQ(run.status, 0) << base << run.err;
    EXPECT_EQ(ReadBytes(MergedFileName), "src='http://mirror.example/x'\r\n") << base;
  }
}

// merge with no path at all is a wrong command line; a paths file without a path is a merge of no files.
TEST_F(ListMergeCli, MergeWithNoPathIsWrongUsageAndAnEmptyPathsFileMergesNothing) {
  CliRun run = RunCli({"merge"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "hakobinger-cli: merge にはページ（名前が 0 のファイル）か、それを含むフォルダを書いてください\n"
                     "hakobinger-cli: merge needs the pages (the files named 0) or a folder that holds them\n"
                     "詳しくは / See: hakobinger-cli --help\n");
  run = RunCli({"merge", "--base", "http://mirror.example"});
  EXPECT_EQ(run.status, 2) << "an option is no path";
  EXPECT_FALSE(std::filesystem::exists(MergedFileName));

  WriteBytes("paths", "");
  run = RunCli({"merge", "--paths-from", "paths"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "ファイルを選んでくれなきゃ出来ないぜ！\n");
  EXPECT_FALSE(std::filesystem::exists(MergedFileName));
}

TEST_F(ListMergeCli, AFailedMergeNamesTheFileAndTheReasonAndKeepsTheEarlierMergedFile) {
  WriteBytes(MergedFileName, "earlier\r\n");
  const std::string first = Page("1/0", "first");
  const CliRun run = RunCli({"merge", first, Archive() + "2/0"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  const PageFindingText noEntry = DescribePageFinding({PageFindingKind::NoEntry, first});
  EXPECT_EQ(run.err, "hakobinger-cli: 警告 / warning: " + first + "\n    " + noEntry.japanese + "\n    " +
                         noEntry.english + "\nhakobinger-cli: 警告 1 件 / 1 warning\n"
                         "パイルダー・オン！出来なかったぜ。\n気合を入れてもう一度パイルダー・オン！だ。\n"
                         "hakobinger-cli: " + Archive() + "2/0: " + MissingFileReason(true) + "\n");
  EXPECT_EQ(ReadBytes(MergedFileName), "earlier\r\n");
}

#ifndef _WIN32  // a file-size limit in a forked child is Linux's full disk; Windows' are in the core's fault tests
// A file-size limit stands in for a full disk: writes beyond it fail as they would there.
TEST_F(ListMergeCli, AFullDiskIsAFailedMerge) {
  WriteBytes(MergedFileName, "earlier\r\n");
  const std::string page = Page("1/0", std::string(4096, 'x'));
  const ChildResult child = RunWithFileSizeLimit(1000, [&page] {
    const CliRun run = RunCli({"merge", page});
    return std::to_string(run.status) + "\n" + run.err;
  });
  ASSERT_TRUE(child.exitedCleanly);
  EXPECT_TRUE(child.output.starts_with("1\n")) << child.output;
  EXPECT_NE(child.output.find(std::string(MergedFileName) + ": File too large\n"), std::string::npos) << child.output;
  EXPECT_EQ(ReadBytes(MergedFileName), "earlier\r\n");
}
#endif

struct UsageCase {
  std::vector<std::string> words;
  const char* mentioned;  // what the message must name
};

TEST_F(ListMergeCli, WrongUsageExitsWithTwo) {
  const std::vector<UsageCase> cases = {
      {{"list", "--frobnicate"}, "--frobnicate"},
      {{"list", "--base", "http://x"}, "--base"},
      {{"merge", "-x", "a/0"}, "-x"},
      {{"merge", "--paths-from"}, "--paths-from"},
      {{"merge", "--base"}, "--base"},
      // No scheme and host to make the addresses absolute with.
      {{"merge", "--base", "fanblogs.jp", "a/0"}, "fanblogs.jp"},
      {{"merge", "--base", "/", "a/0"}, "--base"},
      {{"merge", "--base=", "a/0"}, "--base"},
      {{"merge", "--base", "https://", "a/0"}, "https://"},
  };
  for (const UsageCase& c : cases) {
    const CliRun run = RunCli(c.words);
    EXPECT_EQ(run.status, 2) << c.mentioned;
    EXPECT_EQ(run.out, "") << c.mentioned;
    EXPECT_NE(run.err.find(c.mentioned), std::string::npos) << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(MergedFileName));
}

// The words were right: a list that cannot be read is a failure, with the file and the system's reason.
TEST_F(ListMergeCli, AnUnreadablePathsFileFails) {
  std::filesystem::create_directory("a-folder");
  for (const char* file : {"no-such-list", "a-folder"}) {
    for (const char* command : {"list", "merge"}) {
      const CliRun run = RunCli({command, "--paths-from", file});
      EXPECT_EQ(run.status, 1) << command << " " << file;
      EXPECT_EQ(run.out, "") << command << " " << file;
      EXPECT_NE(run.err.find(std::string("cannot read the list of paths: ") + file + ": "), std::string::npos) << run.err;
    }
  }
  EXPECT_NE(RunCli({"list", "--paths-from", "no-such-list"}).err.find(MissingFileReason(false)), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(MergedFileName));
}

TEST_F(ListMergeCli, PathsThatLookLikeOptionsAfterTheDoubleDash) {
  const CliRun run = RunCli({"list", "--", "/a/-x/0", "-"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "\n-\n-x/0\n");
}

}  // namespace
