// The Windows pages as a user moves through them: every move button, the state each page keeps, the
// bonus message, the two exits and a close request, and the instruction pages' outside calls.
#include <windows.h>

#include "page_test_support.h"
#include "settings.h"
#include "target_blog.h"

namespace {

// The destination group with only that element selected, one value per destination.
std::vector<bool> OnlyOption(std::size_t index) {
  // index must be below TargetBlogCount, as operator[] does not check it. OnlyOption(1) is true in
  // the second place and false elsewhere.
  std::vector<bool> values(TargetBlogCount, false);
  values[index] = true;
  return values;
}

// One row of the move test: a click on the button of page from must leave page to on screen.
struct Move {
  PageId from;
  const char* button;
  PageId to;
};

// Every button that moves, with its page and its target.
constexpr Move kMoves[] = {
    {PageId::Form1, "Command1", PageId::Form2}, {PageId::Form1, "Command2", PageId::Form3},
    {PageId::Form1, "Command3", PageId::Form4}, {PageId::Form1, "Command4", PageId::Form5},
    {PageId::Form1, "Command5", PageId::Form6}, {PageId::Form1, "Command6", PageId::Form7},
    {PageId::Form1, "Command9", PageId::Form8}, {PageId::Form2, "Command1", PageId::Form3},
    {PageId::Form2, "Command2", PageId::Form1}, {PageId::Form3, "Command1", PageId::Form4},
    {PageId::Form3, "Command2", PageId::Form1}, {PageId::Form4, "Command3", PageId::Form5},
    {PageId::Form4, "Command2", PageId::Form1}, {PageId::Form5, "Command3", PageId::Form6},
    {PageId::Form5, "Command2", PageId::Form1}, {PageId::Form6, "Command3", PageId::Form7},
    {PageId::Form6, "Command2", PageId::Form1}, {PageId::Form7, "Command3", PageId::Form8},
    {PageId::Form7, "Command2", PageId::Form1}, {PageId::Form8, "Command2", PageId::Form1},
};

// Relies on the PageId values being the form numbers, since the result is compared with the names
// VisiblePages() gives.
std::string Title(PageId id) { return "Form" + std::to_string(static_cast<int>(id)); }

using ShellTest = Win32PagesTest;

TEST_F(ShellTest, TheProgramStartsOnTheMainMenuAlone) {
  Open(PageId::Form1);
  EXPECT_EQ(VisiblePages(), std::vector<std::string>{"Form1"});
  EXPECT_EQ(GetForegroundWindow(), PageWindow(PageId::Form1));
  for (PageId id : kAllPages) {
    if (id != PageId::Form1) {
      EXPECT_FALSE(shell_->Exists(id)) << Title(id) << " is made only when first shown";
    }
  }
}

TEST_F(ShellTest, EveryMoveButtonShowsItsTargetAloneAndActive) {
  for (const Move& move : kMoves) {
    SCOPED_TRACE(Title(move.from) + " " + move.button);
    Open(move.from);
    // One shell serves all rows, so pages that earlier rows left on screen are hidden first;
    // otherwise one of them could stand in the list after the click. Exists() is asked first
    // because a page is made only when first shown.
    for (PageId id : kAllPages) {
      if (id != move.from && shell_->Exists(id)) ShowWindow(PageWindow(id), SW_HIDE);
    }
    Click(move.from, move.button);
    EXPECT_EQ(VisiblePages(), std::vector<std::string>{Title(move.to)});
    EXPECT_EQ(GetActiveWindow(), PageWindow(move.to));
  }
  EXPECT_TRUE(platform_.Calls().empty()) << "moving calls no desktop service";
}

TEST_F(ShellTest, TabMovesTheFocusAndTheSpaceBarPressesTheFocusedButton) {
  Open(PageId::Form1);
  // The rest depends on this starting point, so the test stops here if it is wrong. Tab then
  // reaches Command2, and kMoves sends Command2 of Form1 to Form3.
  ASSERT_EQ(GetFocus(), Find(PageId::Form1, "Command1"));
  PressKey(GetFocus(), VK_TAB);
  EXPECT_EQ(GetFocus(), Find(PageId::Form1, "Command2"));
  PressKey(GetFocus(), VK_SPACE);
  EXPECT_EQ(VisiblePages(), std::vector<std::string>{"Form3"});
}

TEST_F(ShellTest, TheTemplateBoxTakesTheReturnKeyAndTabLeavesIt) {
  Open(PageId::Form3);
  HWND text = Find(PageId::Form3, "Text1");
  SetFocus(text);
  // Emptied first, so that what the Return key adds is the whole text.
  SetWindowTextW(text, L"");
  PressKey(text, VK_RETURN);
  EXPECT_EQ(WindowText(text), "\r\n");
  // In a dialog the Return key can press a button instead of reaching the box; Form3 still being
  // the visible page shows that it moved nowhere.
  EXPECT_EQ(VisiblePages(), std::vector<std::string>{"Form3"});
  PressKey(text, VK_TAB);
  EXPECT_EQ(GetFocus(), Find(PageId::Form3, "Command2")) << "Tab goes to the next control, it types no tab";
  EXPECT_EQ(WindowText(text), "\r\n");
}

TEST_F(ShellTest, TheVisiblePageOwnsTheMessageBoxes) {
  EXPECT_EQ(shell_->VisibleWindow(), nullptr) << "before the first page";
  Open(PageId::Form1);
  Click(PageId::Form1, "Command6");
  EXPECT_EQ(shell_->VisibleWindow(), PageWindow(PageId::Form7));
}

TEST_F(ShellTest, TheWaitCursorShowsWhileAHandlerWorksAndGoesAfter) {
  Open(PageId::Form7);
  // LoadCursorW returns the same shared handle for a system cursor each time, so handles can be
  // compared. Setting the arrow first makes the cursor that must come back a known one.
  HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  SetCursor(arrow);
  Page(PageId::Form7).SetWaitCursor(true);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
  Page(PageId::Form7).SetWaitCursor(false);
  EXPECT_EQ(GetCursor(), arrow);
}

TEST_F(ShellTest, APageShownAgainStandsWhereItWasLeft) {
  Open(PageId::Form1);
  Click(PageId::Form1, "Command6");
  // SWP_NOSIZE makes the two zeros count for nothing; only the corner moves. The position is read
  // back afterwards, so the comparison holds even if the window did not land exactly on 123,45.
  SetWindowPos(PageWindow(PageId::Form7), nullptr, 123, 45, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RECT before{};
  GetWindowRect(PageWindow(PageId::Form7), &before);
  Click(PageId::Form7, "Command2");
  Click(PageId::Form1, "Command6");
  RECT after{};
  GetWindowRect(PageWindow(PageId::Form7), &after);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
}

TEST_F(ShellTest, PagesKeepTheirStateAcrossVisits) {
  Open(PageId::Form1);
  Click(PageId::Form1, "Command2");
  HWND text = Find(PageId::Form3, "Text1");
  // The prepared template holds no \x01, as the template page's test checks, so one that is still
  // there after the round trip shows the text was left alone. The handle found here is used again
  // afterwards, so the page's windows must live on between visits.
  SetWindowTextW(text, L"書き換えた\r\n\x0001のまま");
  Click(PageId::Form3, "Command2");
  Click(PageId::Form1, "Command2");
  EXPECT_EQ(WindowText(text), "書き換えた\r\n\x01のまま") << "the load-time preparation does not run again";

  Click(PageId::Form3, "Command2");
  Click(PageId::Form1, "Command9");
  // The same round trip for an option: the second destination is chosen, the page is left through
  // the menu and opened again.
  Click(PageId::Form8, "Option1", 1);
  Click(PageId::Form8, "Command2");
  Click(PageId::Form1, "Command9");
  EXPECT_EQ(Page(PageId::Form8).OptionValues("Option1"), OnlyOption(1));
}

TEST_F(ShellTest, TheBonusMessageLeavesTheMenuAsItWas) {
  Open(PageId::Form1);
  const std::string bonus = "引っ越し! 引っ越し! さっさと引っ越し! しばくぞ!!!\r\n\r\nおまけ？　これだけよ。文句ある？";
  Click(PageId::Form1, "Command7");
  // Pressed twice to show that the button still works after the first message and that each press
  // gives one call.
  Click(PageId::Form1, "Command7");
  EXPECT_EQ(platform_.Calls(), (std::vector<RecordedCall>{{"ShowMessage", bonus, nullptr, {}},
                                                          {"ShowMessage", bonus, nullptr, {}}}));
  EXPECT_EQ(VisiblePages(), std::vector<std::string>{"Form1"});
}

TEST_F(ShellTest, BothExitButtonsAndACloseRequestEndTheProgram) {
  Open(PageId::Form1);
  // platform_ only records EndProgram, so the test goes on after each request and can count three
  // of them.
  Click(PageId::Form1, "Command8");
  Open(PageId::Form8);
  Click(PageId::Form8, "Command1");
  // Alt+F4 or the task bar's close reach the page as WM_CLOSE.
  SendMessageW(PageWindow(PageId::Form8), WM_CLOSE, 0, 0);
  const RecordedCall end{"EndProgram", {}, nullptr, {}};
  EXPECT_EQ(platform_.Calls(), (std::vector<RecordedCall>{end, end, end}));
  EXPECT_TRUE(IsWindow(PageWindow(PageId::Form8))) << "the page itself is not closed";
}

TEST_F(ShellTest, TheInstructionPagesStartNotepadAndOpenTheAddressesWithThePageAsOwner) {
  Open(PageId::Form2);
  Click(PageId::Form2, "Command4");
  Click(PageId::Form2, "Command3");
  Open(PageId::Form4);
  Click(PageId::Form4, "Command1");
  // The calls stand in the order of the clicks. OpenDocument carries the window of the page it was
  // called from, while StartProgram is recorded with null.
  EXPECT_EQ(platform_.Calls(),
            (std::vector<RecordedCall>{
                {"StartProgram", "Notepad", nullptr, {}},
                {"OpenDocument", std::string(SourceTopPageUrl), PageWindow(PageId::Form2), {}},
                {"OpenDocument", std::string(DownloaderPageUrl), PageWindow(PageId::Form4), {}},
            }));
}

TEST_F(ShellTest, TheStep3AddressBoxIsLockedButSelectable) {
  Open(PageId::Form4);
  HWND box = Find(PageId::Form4, "Text1");
  const std::string before = WindowText(box);
  EXPECT_EQ(before, "URL：" + std::string(DownloaderPageUrl) + "\r\n");
  SetFocus(box);
  // A read-only edit box ignores typed and pasted text but still takes a selection: 0, -1 selects
  // everything, so the selected length must equal the text's length.
  SendMessageW(box, WM_CHAR, L'x', 1);
  SendMessageW(box, WM_PASTE, 0, 0);
  EXPECT_EQ(WindowText(box), before);
  SendMessageW(box, EM_SETSEL, 0, -1);
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(end - start, static_cast<DWORD>(GetWindowTextLengthW(box)));
}

TEST_F(ShellTest, TheCopyButtonEmptiesTheClipboardPutsTheBoxsTextAndThenTellsSo) {
  Open(PageId::Form3);
  HWND text = Find(PageId::Form3, "Text1");
  SetWindowTextW(text, L"変えた本文\r\n二行目");
  // Selects only the third character, from 2 to 3. The whole text must still reach the clipboard,
  // and this selection must stay.
  SendMessageW(text, EM_SETSEL, 2, 3);
  Click(PageId::Form3, "Command3");
  // The order counts: the message comes after both clipboard calls, so the user is not told of a
  // copy before it is made.
  EXPECT_EQ(platform_.Calls(), (std::vector<RecordedCall>{
                                   {"ClearClipboard", {}, nullptr, {}},
                                   {"SetClipboardText", "変えた本文\r\n二行目", nullptr, {}},
                                   {"ShowMessage", "車にポピー・・・いや、\r\nクリップボードにコピーしましたよ。", nullptr, {}},
                               }));
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(text, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 2u) << "the copy leaves the selection";
  EXPECT_EQ(end, 3u);
}

TEST_F(ShellTest, OptionButtonsFormOneGroupThatNeverGoesBackToNone) {
  Open(PageId::Form8);
  Click(PageId::Form8, "Option1", 0);
  Click(PageId::Form8, "Option1", 1);
  EXPECT_EQ(Page(PageId::Form8).OptionValues("Option1"), OnlyOption(1));
  // A click on the option already chosen must leave it chosen, unlike a check box, which would be
  // cleared.
  Click(PageId::Form8, "Option1", 1);
  EXPECT_EQ(Page(PageId::Form8).OptionValues("Option1"), OnlyOption(1));
  Click(PageId::Form8, "Option1", 3);
  EXPECT_EQ(Page(PageId::Form8).OptionValues("Option1"), OnlyOption(3));
  EXPECT_TRUE(platform_.Calls().empty()) << "choosing does nothing by itself";
}

}  // namespace
