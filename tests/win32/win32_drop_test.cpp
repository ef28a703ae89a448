// Files dropped on the step 6 list as Explorer drops them: a WM_DROPFILES carrying a DROPFILES block.
#include <windows.h>

#include "expected_messages.h"
#include "page_test_support.h"
#include "scratch_current_folder.h"

namespace {

// Checks how the list on Form7 takes dropped files and how the merge button follows it. SetUp
// opens the page and keeps the two control handles; each test then sends drops, keys or clicks to
// them and reads the list back. Because the list sorts its entries, the expected lists are in text
// order and not in the order of the drop. The folder test works on real files, while the others
// use paths that are only names.
class DropTest : public Win32PagesTest {
 protected:
  void SetUp() override {
    Open(PageId::Form7);
    list_ = Find(PageId::Form7, "List1");
    merge_ = Find(PageId::Form7, "Command1");
  }
  HWND list_ = nullptr;
  HWND merge_ = nullptr;
};

TEST_F(DropTest, JapanesePathsAreListedInTheCoresOrderAndEnableTheMerge) {
  // Disabled at the start, so the check after the drop shows that the drop enabled it.
  ASSERT_FALSE(IsWindowEnabled(merge_));
  // An entry is the last two parts of the path: a path ending in archive, 7 and 0 is listed as
  // 7\0.
  DropFiles(list_, {L"Z:\\ダウンロード\\ブログ\\archive\\7\\0", L"Z:\\ダウンロード\\ブログ\\archive\\128\\0",
                    L"Z:\\ダウンロード\\ブログ\\archive\\ソ表\\0", L"Z:\\ダウンロード\\ブログ\\archive\\12\\0"});
  // Text order, as the list box of the system sorts: 12 before 128 before 7, kana after digits.
  EXPECT_EQ(ListEntries(list_), (std::vector<std::string>{"12\\0", "128\\0", "7\\0", "ソ表\\0"}));
  EXPECT_TRUE(IsWindowEnabled(merge_));
  EXPECT_TRUE(platform_.Calls().empty()) << "a drop shows nothing";
}

TEST_F(DropTest, ASecondDropAddsToTheListAtTheNamesPlaces) {
  DropFiles(list_, {L"C:\\a\\archive\\3\\0", L"C:\\a\\archive\\1\\0", L"C:\\a\\archive\\5\\0"});
  // 4 and 2 have to land between the 1, 3 and 5 already there, so appending or sorting each drop
  // by itself would fail.
  DropFiles(list_, {L"C:\\b\\archive\\4\\0", L"C:\\b\\archive\\2\\0"});
  EXPECT_EQ(ListEntries(list_), (std::vector<std::string>{"1\\0", "2\\0", "3\\0", "4\\0", "5\\0"}));
}

TEST_F(DropTest, TheSameFilesDroppedTwiceAreListedTwice) {
  DropFiles(list_, {L"C:\\a\\archive\\1\\0"});
  DropFiles(list_, {L"C:\\a\\archive\\1\\0"});
  EXPECT_EQ(ListEntries(list_), (std::vector<std::string>{"1\\0", "1\\0"}));
}

TEST_F(DropTest, ADropOfNoFilesChangesNothing) {
  // The block then holds nothing but the null that ends the list.
  DropFiles(list_, {});
  EXPECT_EQ(ListEntries(list_), std::vector<std::string>{});
  EXPECT_FALSE(IsWindowEnabled(merge_));
}

TEST_F(DropTest, AManyFileDropIsListedWhole) {
  std::vector<std::wstring> paths;
  // These 600 numbers all have four digits, so text order and number order agree and the first and
  // last entries can be named.
  for (int page = 1000; page < 1600; ++page) paths.push_back(L"Z:\\長い名前のフォルダ\\archive\\" + std::to_wstring(page) + L"\\0");
  DropFiles(list_, paths);
  const std::vector<std::string> entries = ListEntries(list_);
  ASSERT_EQ(entries.size(), paths.size());
  EXPECT_EQ(entries.front(), "1000\\0");
  EXPECT_EQ(entries.back(), "1599\\0");
}

TEST_F(DropTest, TheListAndTheButtonOutliveALeaveAndAReturn) {
  DropFiles(list_, {L"C:\\a\\archive\\1\\0"});
  // The two clicks leave Form7 and come back through Form1. The handles from SetUp are used again
  // afterwards, so the windows themselves must have survived.
  Click(PageId::Form7, "Command2");
  Click(PageId::Form1, "Command6");
  EXPECT_EQ(ListEntries(list_), std::vector<std::string>{"1\\0"});
  EXPECT_TRUE(IsWindowEnabled(merge_));
}

// The downloaded folder dropped as Explorer drops it: every page below it, at any depth, and nothing else.
TEST_F(DropTest, ADroppedFolderListsEveryPageBelowIt) {
  ScratchCurrentFolder folder;
  ASSERT_TRUE(folder.valid());
  for (const char* page : {"dl/archive/7/0", "dl/archive/128/0", "dl/archive/2024/ソ/0", "other/9/0"})
    ASSERT_TRUE(folder.Write(page, "TITLE: x\r\n--------\r\n"));
  // Neither index.html may be listed: one lies beside a page, the other in a folder without pages.
  ASSERT_TRUE(folder.Write("dl/archive/128/index.html", "<html>"));
  ASSERT_TRUE(folder.Write("nothing/index.html", "<html>"));
  DropFiles(list_, {folder.Path("nothing")});
  EXPECT_EQ(ListEntries(list_), std::vector<std::string>{}) << "a folder without pages adds nothing";
  // One drop mixes a single file with a folder. The file's 9\0 is sorted in among the folder's
  // pages, and the page under 2024 shows only its nearest folder.
  DropFiles(list_, {folder.Path("other/9/0"), folder.Path("dl/archive")});
  EXPECT_EQ(ListEntries(list_), (std::vector<std::string>{"128\\0", "7\\0", "9\\0", "ソ\\0"}));
  EXPECT_TRUE(platform_.Calls().empty()) << "a drop shows nothing";
  // The merge reads the listed files, so this also shows that the short entries still lead to the
  // full paths.
  Click(PageId::Form7, "Command1");
  EXPECT_EQ(LastMessage(platform_), expected_message::kMergeMerged);
}

// Delete on the list takes the selected names out; the others stay in their order.
TEST_F(DropTest, DeleteTakesTheSelectedNamesOut) {
  DropFiles(list_, {L"C:\\a\\archive\\3\\0", L"C:\\a\\archive\\1\\0", L"C:\\a\\archive\\4\\0", L"C:\\a\\archive\\2\\0"});
  SetFocus(list_);
  // With no selection the key must leave all four entries alone.
  PressKey(list_, VK_DELETE);
  EXPECT_EQ(ListEntries(list_).size(), 4u) << "nothing was selected";
  // Indexes count in the sorted list 1, 2, 3, 4, so 0 and 2 select the names 1 and 3, and 2 and 4
  // remain.
  SendMessageW(list_, LB_SETSEL, TRUE, 0);
  SendMessageW(list_, LB_SETSEL, TRUE, 2);
  PressKey(list_, VK_DELETE);
  EXPECT_EQ(ListEntries(list_), (std::vector<std::string>{"2\\0", "4\\0"}));
  EXPECT_TRUE(IsWindowEnabled(merge_));
  EXPECT_TRUE(platform_.Calls().empty());
}

TEST_F(DropTest, OnlyTheListTakesDroppedFiles) {
  // DropFiles sends its message straight to the window, which works without this style. Explorer
  // does look at it, so it is checked here by itself.
  EXPECT_NE(GetWindowLongW(list_, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
  EXPECT_EQ(GetWindowLongW(PageWindow(PageId::Form7), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
  EXPECT_EQ(GetWindowLongW(merge_, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
}

}  // namespace
