// hakobinger-cli with names as users have them: Japanese and beyond code page 932, in arguments, folders and output.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive_merge.h"
#include "file_io.h"
#include "final_export.h"
#include "run_cli.h"
#include "scratch_directory.h"
#include "settings.h"

#ifdef _WIN32
#include "windows_console.h"
#endif

namespace {

namespace fs = std::filesystem;

// Folder names: Japanese whose Shift_JIS ends in 0x5C, Korean and an emoji (no code page 932 for
// either), and a space.
const std::vector<std::string> kFolders = {"ソ表能", "한국어", "\xF0\x9F\x98\x80 絵文字"};

// The whole move, run in a folder with a Japanese name (-C): the pages are named on the command line,
// the merged and the export file land in that folder, and the output names them in UTF-8.
TEST(CliArguments, JapaneseAndNonShiftJisNamesArriveWhole) {
  ScratchDirectory dir;
  const fs::path work = dir.path() / PathFromUtf8("作業フォルダ");
  fs::create_directories(work);
  const std::vector<std::string> inWork = {"-C", PathToUtf8(work)};
  std::vector<std::string> merge = inWork;
  merge.push_back("merge");
  std::vector<std::string> list = inWork;
  list.push_back("list");
  std::string expectedMerged;
  for (std::size_t i = 0; i < kFolders.size(); ++i) {
    const fs::path page = dir.path() / "archive" / PathFromUtf8(kFolders[i]) / "0";
    WriteBytes(page, "page " + std::to_string(i) + " \x83\x5c <img src=\"/" + std::to_string(i) + ".gif\">");
    merge.push_back(PathToUtf8(page));
    list.push_back(PathToUtf8(page));
  }

  const CliRun listed = RunCli(list);
  ASSERT_EQ(listed.status, 0) << listed.err;
  for (const std::string& folder : kFolders) {
    EXPECT_NE(listed.out.find("\n" + folder), std::string::npos) << folder << " in " << listed.out;
  }

  const CliRun merged = RunCli(merge);
  ASSERT_EQ(merged.status, 0) << merged.err;
  const std::string bytes = ReadBytes(work / PathFromUtf8(MergedFileName));
  for (std::size_t i = 0; i < kFolders.size(); ++i) {
    EXPECT_NE(bytes.find("page " + std::to_string(i) + " \x83\x5c <img src=\"" + std::string(SourceBaseUrl) + "/" +
                         std::to_string(i) + ".gif\">\r\n"),
              std::string::npos);
  }

  const CliRun exported = RunCli({inWork[0], inWork[1], "export", "fc2"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_NE(ReadBytes(work / PathFromUtf8(ExportFileName)).find("page 0 \xE3\x82\xBD <img"), std::string::npos);
}

// A page that is not there is named in the failure as it was given, Korean and emoji included.
TEST(CliArguments, AFailureNamesTheFileInUtf8) {
  ScratchDirectory dir;
  const std::string missing = PathToUtf8(dir.path() / PathFromUtf8(kFolders[1] + "/" + kFolders[2] + "/0"));
  const CliRun run = RunCli({"merge", missing});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("hakobinger-cli: " + missing + ": "), std::string::npos) << run.err;
}

#ifdef _WIN32  // a console takes UTF-16 only on Windows; elsewhere the bytes go out as they are
// What reaches the console: whole characters only, also when a write cuts one in the middle.
TEST(CliConsole, CharactersCutBetweenWritesReachTheConsoleWhole) {
  std::wstring shown;
  std::vector<std::size_t> writes;
  Utf16ConsoleBuffer buffer([&](std::wstring_view text) {
    shown += text;
    writes.push_back(text.size());
    return true;
  });
  std::ostream out(&buffer);
  const std::string text = "マ・ジ・ン・ガー　　ズェェェェェッ\n\xF0\x9F\x98\x80 한국어\n";
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    shown.clear();
    writes.clear();
    out.write(text.data(), static_cast<std::streamsize>(cut));
    out.flush();
    out.write(text.data() + cut, static_cast<std::streamsize>(text.size() - cut));
    out.flush();
    EXPECT_EQ(shown, L"マ・ジ・ン・ガー　　ズェェェェェッ\n\U0001F600 한국어\n") << "cut at " << cut;
  }
  // Many small writes go out in pieces of whole characters before any flush.
  shown.clear();
  writes.clear();
  for (int i = 0; i < 3000; ++i) out.write("\xE8", 1).write("\xA1\xA8", 2);  // 表, cut after its first byte
  EXPECT_GT(writes.size(), 1u);
  out.flush();
  EXPECT_EQ(shown, std::wstring(3000, L'表'));
}
#endif

}  // namespace
