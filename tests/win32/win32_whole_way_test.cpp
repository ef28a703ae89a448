// The Windows wizard the way a user goes through it: pages dropped on step 6, merged, and exported for
// every destination; the pages and the files' bytes are those of the Linux wizard's whole-way test.
#include <windows.h>

#include <algorithm>
#include <array>
#include <string>

#include "archive_merge.h"
#include "expected_messages.h"
#include "final_export.h"
#include "page_test_support.h"
#include "settings.h"
#include "whole_way_pages.h"
#include "windows_text.h"
#include "scratch_current_folder.h"

namespace {

using whole_way::ExpectedForFc2;
using whole_way::ExpectedMerged;
using whole_way::kPage12;
using whole_way::kPage7;

using WholeWayTest = Win32PagesTest;

TEST_F(WholeWayTest, FromTheDropToTheImportFileForEveryDestination) {
  ScratchCurrentFolder folder;
  ASSERT_TRUE(folder.valid());
  ASSERT_TRUE(folder.Write("ブログ/archive/7/0", kPage7));
  ASSERT_TRUE(folder.Write("ブログ/archive/12/0", kPage12));

  Open(PageId::Form1);
  Click(PageId::Form1, "Command6");
  DropFiles(Find(PageId::Form7, "List1"), {folder.Path("ブログ/archive/7/0"), folder.Path("ブログ/archive/12/0")});
  Click(PageId::Form7, "Command1");
  EXPECT_EQ(LastMessage(platform_), expected_message::kMergeMerged);
  EXPECT_EQ(folder.Read(MergedFileName), ExpectedMerged());
  // Its details say where the file went, and that neither page holds a whole entry.
  ASSERT_FALSE(platform_.Calls().empty());
  const std::string details = platform_.Calls().back().details;
  EXPECT_TRUE(details.starts_with("ファイル：" + Utf8FromWide(folder.Path(MergedFileName)) + "\r\n\r\n警告："))
      << details;
  EXPECT_TRUE(details.ends_with("\r\n警告 2 件")) << details;

  Click(PageId::Form7, "Command3");
  EXPECT_EQ(VisiblePages(), std::vector<std::string>{"Form8"});

  // Nothing chosen yet: the page asks for a destination and writes nothing.
  Click(PageId::Form8, "Command3");
  EXPECT_EQ(LastMessage(platform_), expected_message::kExportNoTarget);
  EXPECT_FALSE(folder.Exists(ExportFileName));

  const std::array<std::string, 4> bytes = {ExpectedForFc2(), ExpectedMerged(), ExpectedMerged(), ExpectedMerged()};
  for (int option = 0; option < 4; ++option) {
    SCOPED_TRACE(option);
    Click(PageId::Form8, "Option1", option);
    Click(PageId::Form8, "Command3");
    EXPECT_EQ(LastMessage(platform_), expected_message::kExportExported);
    // Where the file went, in full, behind the message's details.
    EXPECT_EQ(platform_.Calls().back().details, "ファイル：" + Utf8FromWide(folder.Path(ExportFileName)));
    EXPECT_EQ(folder.Read(ExportFileName), bytes[static_cast<std::size_t>(option)]);
  }
  EXPECT_EQ(folder.Read(MergedFileName), ExpectedMerged()) << "the export only reads the merged file";
}

TEST_F(WholeWayTest, AGeneratedBlogMergesInListOrderWithItsAddressesMadeAbsolute) {
  ScratchCurrentFolder folder;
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
  EXPECT_EQ(folder.Read(MergedFileName), merged);

  Open(PageId::Form8);
  Click(PageId::Form8, "Option1", 0);
  Click(PageId::Form8, "Command3");
  std::string fc2 = merged;
  for (std::size_t at = 0; (at = fc2.find("\r\n", at)) != std::string::npos;) fc2.erase(at, 1);
  for (std::size_t at = 0; (at = fc2.find("\x8B\x4C\x8E\x96", at)) != std::string::npos;) fc2.replace(at, 4, "記事");
  EXPECT_EQ(folder.Read(ExportFileName), fc2);
}

TEST_F(WholeWayTest, AMissingPageMakesTheMergeFailAndTheSameButtonMergesOnceItIsBack) {
  ScratchCurrentFolder folder;
  ASSERT_TRUE(folder.valid());
  ASSERT_TRUE(folder.Write("archive/1/0", "one\r\n"));

  Open(PageId::Form7);
  DropFiles(Find(PageId::Form7, "List1"), {folder.Path("archive/1/0"), folder.Path("archive/2/0")});
  Click(PageId::Form7, "Command1");
  EXPECT_EQ(LastMessage(platform_), expected_message::kMergeFailed);

  ASSERT_TRUE(folder.Write("archive/2/0", "two\r\n"));
  Click(PageId::Form7, "Command1");
  EXPECT_EQ(LastMessage(platform_), expected_message::kMergeMerged);
  EXPECT_EQ(folder.Read(MergedFileName), "one\r\ntwo\r\n");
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
