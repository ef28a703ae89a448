// The Windows wizard the way a user goes through it: pages dropped on step 6, merged, and exported for
// every destination; the files' bytes are those the Linux build writes from the same pages.
#include <windows.h>

#include <algorithm>
#include <array>
#include <string>

#include "expected_messages.h"
#include "page_test_support.h"
#include "settings.h"
#include "working_folder.h"

namespace {

// Two article pages in Shift_JIS, as the service renders them through the export template.
// ソ and 表 end in the byte 5C, a backslash in ASCII; the first page ends in CR LF, the second in
// nothing, and holds a lone CR (a line end) and a lone LF (an ordinary character).
const std::string kPage12 = "TITLE: \x83\x5C\x95\x5C\r\n<img src=\"/img/a.gif\">\r\n";
const std::string kPage7 = "BODY:\rline\nmore";

// List order puts 12/0 before 7/0; each line gets CR LF, the address gets the service in front.
std::string ExpectedMerged() {
  return "TITLE: \x83\x5C\x95\x5C\r\n<img src=\"" + std::string(SourceBaseUrl) + "/img/a.gif\">\r\nBODY:\r\nline\nmore\r\n";
}
// FC2ブログ: the same lines in UTF-8, each ended by LF alone.
std::string ExpectedForFc2() {
  return "TITLE: \xE3\x82\xBD\xE8\xA1\xA8\n<img src=\"" + std::string(SourceBaseUrl) + "/img/a.gif\">\nBODY:\nline\nmore\n";
}

using WholeWayTest = Win32PagesTest;

TEST_F(WholeWayTest, FromTheDropToTheImportFileForEveryDestination) {
  WorkingFolder folder;
  ASSERT_TRUE(folder.valid());
  ASSERT_TRUE(folder.Write("ブログ/archive/7/0", kPage7));
  ASSERT_TRUE(folder.Write("ブログ/archive/12/0", kPage12));

  Open(PageId::Form1);
  Click(PageId::Form1, "Command6");
  DropFiles(Find(PageId::Form7, "List1"), {folder.Path("ブログ/archive/7/0"), folder.Path("ブログ/archive/12/0")});
  Click(PageId::Form7, "Command1");
  EXPECT_EQ(LastMessage(platform_), expected_message::kMergeMerged);
  EXPECT_EQ(folder.Read("パイルダーオン.txt"), ExpectedMerged());

  Click(PageId::Form7, "Command3");
  EXPECT_EQ(VisiblePages(), std::vector<std::string>{"Form8"});

  // Nothing chosen yet: the page asks for a destination and writes nothing.
  Click(PageId::Form8, "Command3");
  EXPECT_EQ(LastMessage(platform_), expected_message::kExportNoTarget);
  EXPECT_FALSE(folder.Exists("divorez_uvodez.txt"));

  const std::array<std::string, 4> bytes = {ExpectedForFc2(), ExpectedMerged(), ExpectedMerged(), ExpectedMerged()};
  for (int option = 0; option < 4; ++option) {
    SCOPED_TRACE(option);
    Click(PageId::Form8, "Option1", option);
    Click(PageId::Form8, "Command3");
    EXPECT_EQ(LastMessage(platform_), expected_message::kExportExported);
    EXPECT_EQ(folder.Read("divorez_uvodez.txt"), bytes[static_cast<std::size_t>(option)]);
  }
  EXPECT_EQ(folder.Read("パイルダーオン.txt"), ExpectedMerged()) << "the export only reads the merged file";
}

TEST_F(WholeWayTest, AGeneratedBlogMergesInListOrderWithItsAddressesMadeAbsolute) {
  WorkingFolder folder;
  ASSERT_TRUE(folder.valid());
  // Forty article pages, three digits each so that text order is number order, in a Japanese folder.
  std::vector<std::wstring> dropped;
  std::string merged;
  for (int article = 100; article < 140; ++article) {
    const std::string number = std::to_string(article);
    // 記事 in Shift_JIS, and the same in the FC2 export.
    const std::string page = "TITLE: \x8B\x4C\x8E\x96" + number + "\r\nBODY:\r\n<img src=\"/p/" + number + ".png\">\r\n-----\r\n";
    ASSERT_TRUE(folder.Write("ダウンロード/archive/" + number + "/0", page));
    dropped.push_back(folder.Path("ダウンロード/archive/" + number + "/0"));
    merged += "TITLE: \x8B\x4C\x8E\x96" + number + "\r\nBODY:\r\n<img src=\"" + std::string(SourceBaseUrl) + "/p/" +
              number + ".png\">\r\n-----\r\n";
  }
  // Explorer hands the selection over in no particular order.
  std::reverse(dropped.begin() + 10, dropped.end());

  Open(PageId::Form7);
  DropFiles(Find(PageId::Form7, "List1"), dropped);
  Click(PageId::Form7, "Command1");
  EXPECT_EQ(LastMessage(platform_), expected_message::kMergeMerged);
  EXPECT_EQ(folder.Read("パイルダーオン.txt"), merged);

  Open(PageId::Form8);
  Click(PageId::Form8, "Option1", 0);
  Click(PageId::Form8, "Command3");
  std::string fc2 = merged;
  for (std::size_t at = 0; (at = fc2.find("\r\n", at)) != std::string::npos;) fc2.erase(at, 1);
  for (std::size_t at = 0; (at = fc2.find("\x8B\x4C\x8E\x96", at)) != std::string::npos;) fc2.replace(at, 4, "記事");
  EXPECT_EQ(folder.Read("divorez_uvodez.txt"), fc2);
}

TEST_F(WholeWayTest, AMissingPageMakesTheMergeFailAndTheSameButtonMergesOnceItIsBack) {
  WorkingFolder folder;
  ASSERT_TRUE(folder.valid());
  ASSERT_TRUE(folder.Write("archive/1/0", "one\r\n"));

  Open(PageId::Form7);
  DropFiles(Find(PageId::Form7, "List1"), {folder.Path("archive/1/0"), folder.Path("archive/2/0")});
  Click(PageId::Form7, "Command1");
  EXPECT_EQ(LastMessage(platform_), expected_message::kMergeFailed);

  ASSERT_TRUE(folder.Write("archive/2/0", "two\r\n"));
  Click(PageId::Form7, "Command1");
  EXPECT_EQ(LastMessage(platform_), expected_message::kMergeMerged);
  EXPECT_EQ(folder.Read("パイルダーオン.txt"), "one\r\ntwo\r\n");
}

TEST_F(WholeWayTest, TheNotesFollowTheChosenDestination) {
  Open(PageId::Form8);
  Click(PageId::Form8, "Command4");
  const std::string none = LastMessage(platform_);
  EXPECT_EQ(none, "ブログによって注意事項も変わるんだけど..../\r\nちゃんと選択してからにしてね。");
  Click(PageId::Form8, "Option1", 1);
  Click(PageId::Form8, "Command4");
  EXPECT_EQ(LastMessage(platform_).substr(0, std::string("忍者ブログの引越し").size()), "忍者ブログの引越し");
}

}  // namespace
