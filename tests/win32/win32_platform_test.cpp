// The real Windows desktop services: the message box as the user meets it, the Unicode clipboard, and
// which Notepad a command name starts.
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <thread>
#include <vector>

#include "page_test_support.h"
#include "windows_text.h"
#include "win32_platform.h"
#include "scratch_current_folder.h"

namespace {

std::string ClipboardText() {
  // Three outcomes stay apart: a clipboard that cannot be opened, one without text, and one with
  // an empty text, which comes back as an empty string.
  if (!OpenClipboard(nullptr)) return "(clipboard busy)";
  std::string text = "(no text)";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = Utf8FromWide(wide);
      // The clipboard still owns the memory, so it is unlocked and not freed.
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// What a message box showed, read from outside it as a user sees it, and then dismissed with OK.
struct SeenBox {
  std::vector<std::string> texts;  // every child window's text, the box's buttons included
  std::string caption;
  std::string text;
  HWND owner = nullptr;
  // Starts as true, so a test that expects no Cancel button also fails when no box was seen at
  // all.
  bool hasCancel = true;
  bool ownerDisabled = false;
};

// Watches the calling thread for the message box it is about to show, from a second thread.
class MessageBoxWatcher {
 public:
  // Build it on the thread that will show the box and before it does, since ShowMessage blocks
  // that thread until the box is gone. The thread id is taken here because Watch() runs on the
  // other thread.
  MessageBoxWatcher() : owner_(GetCurrentThreadId()), thread_([this] { Watch(); }) {}
  ~MessageBoxWatcher() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  SeenBox Seen() {
    // Watch() looks for the box once more before it heeds stop_, and the join lets seen_ be read
    // without a lock.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return seen_;
  }

 private:
  static BOOL CALLBACK CollectText(HWND window, LPARAM texts) {
    reinterpret_cast<std::vector<std::string>*>(texts)->push_back(WindowText(window));
    return TRUE;
  }
  static BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    // #32770 is the system's class for dialog boxes, message boxes included. Hidden ones are
    // passed over, so a box is read only once it is on screen. TRUE goes on with the enumeration,
    // FALSE ends it.
    if (std::wstring_view(name) != L"#32770" || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  void Watch() {
    // Ten seconds at most; earlier only when the test no longer waits for a box.
    for (int tries = 0; tries < 500; ++tries) {
      HWND box = nullptr;
      EnumThreadWindows(owner_, &FindDialog, reinterpret_cast<LPARAM>(&box));
      if (box != nullptr) {
        seen_.caption = WindowText(box);
        // The message box's text is its static control 0xFFFF.
        seen_.text = WindowText(GetDlgItem(box, 0xFFFF));
        seen_.owner = GetWindow(box, GW_OWNER);
        // A Cancel button that exists but is hidden counts as none.
        seen_.hasCancel = GetDlgItem(box, IDCANCEL) != nullptr && IsWindowVisible(GetDlgItem(box, IDCANCEL));
        seen_.ownerDisabled = seen_.owner != nullptr && !IsWindowEnabled(seen_.owner);
        EnumChildWindows(box, &CollectText, reinterpret_cast<LPARAM>(&seen_.texts));
        // Comes last, after everything is read, because OK closes the box. Posting does not wait
        // for the thread that owns it.
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return;
      }
      if (stop_) return;
      Sleep(20);
    }
  }
  DWORD owner_;
  std::atomic<bool> stop_ = false;
  SeenBox seen_;
  // Declared last so that owner_, stop_ and seen_ are initialised before the thread starts to use
  // them.
  std::thread thread_;
};

using PlatformTest = Win32PagesTest;

TEST_F(PlatformTest, AMessageBoxIsCaptionedOkOnlyAndModalToTheVisiblePage) {
  Open(PageId::Form1);
  HWND page = PageWindow(PageId::Form1);
  Win32Platform platform([page] { return page; });
  MessageBoxWatcher watcher;
  // Returns only when the box is closed, which the watcher does from its own thread; without the
  // watcher the test would wait here for a user.
  platform.ShowMessage("一行目\r\n\r\n三行目 <&> です");
  const SeenBox seen = watcher.Seen();
  EXPECT_EQ(seen.caption, "ファンブログハコビンガー");
  EXPECT_EQ(seen.text, "一行目\r\n\r\n三行目 <&> です");
  EXPECT_EQ(seen.owner, page);
  EXPECT_TRUE(seen.ownerDisabled) << "the page takes no input while the box is up";
  EXPECT_FALSE(seen.hasCancel);
  EXPECT_TRUE(IsWindowEnabled(page)) << "and takes it again once the box is gone";
}

TEST_F(PlatformTest, AFailureMessageOffersItsDetailsInTheSameBox) {
  Open(PageId::Form7);
  HWND page = PageWindow(PageId::Form7);
  Win32Platform platform([page] { return page; });
  MessageBoxWatcher watcher;
  platform.ShowMessage("パイルダー・オン！出来なかったぜ。", "ファイル：C:\\ブログ\\0\r\n理由：アクセスが拒否されました。");
  const SeenBox seen = watcher.Seen();
  EXPECT_EQ(seen.caption, "ファンブログハコビンガー");
  EXPECT_EQ(seen.owner, page);
  EXPECT_FALSE(seen.hasCancel);
  // Looks through the texts of all child windows, so it does not matter which control of the box
  // shows the message.
  const auto shows = [&seen](std::string_view text) {
    for (const std::string& shown : seen.texts)
      if (shown.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(shows("パイルダー・オン！出来なかったぜ。")) << testing::PrintToString(seen.texts);
  EXPECT_TRUE(IsWindowEnabled(page));
}

TEST_F(PlatformTest, TheClipboardHoldsTheTextAsUnicodeAfterBeingEmptied) {
  Win32Platform platform(nullptr);
  platform.SetClipboardText("前の中身");
  platform.ClearClipboard();
  // No text at all, as against the last check of this test, where a text of length zero is there
  // to be read.
  EXPECT_EQ(ClipboardText(), "(no text)");
  // 𠮷 takes a surrogate pair in UTF-16, so it shows that such pairs survive the way to the
  // clipboard and back.
  const std::string text = "<$MTEntryTitle$>\r\n本文　①～\r\n𠮷\r\n";
  platform.SetClipboardText(text);
  EXPECT_EQ(ClipboardText(), text) << "characters outside code page 932 too";
  platform.SetClipboardText("");
  EXPECT_EQ(ClipboardText(), "");
}

TEST_F(PlatformTest, TheCopyButtonPutsTheTemplateOnTheRealClipboard) {
  Open(PageId::Form3);
  HWND page = PageWindow(PageId::Form3);
  Win32Platform platform([page] { return page; });
  // platform_ would only record the calls, so the real services take its place for this click. It
  // is put back right after, before the local platform goes out of scope at the end of the test.
  SetCurrentPlatform(platform);
  MessageBoxWatcher watcher;
  Click(PageId::Form3, "Command3");
  const SeenBox seen = watcher.Seen();
  SetCurrentPlatform(platform_);
  EXPECT_EQ(ClipboardText(), WindowText(Find(PageId::Form3, "Text1")));
  EXPECT_EQ(seen.text, "車にポピー・・・いや、\r\nクリップボードにコピーしましたよ。");
  EXPECT_EQ(seen.owner, page);
}

TEST_F(PlatformTest, StartProgramOpensNotepadWithoutWaitingForIt) {
  Win32Platform platform(nullptr);
  const ULONGLONG before = GetTickCount64();
  platform.StartProgram("Notepad");
  EXPECT_LT(GetTickCount64() - before, 3000u) << "the page does not wait for the program";
  HWND notepad = nullptr;
  // Shown as a normal window: visible, neither minimised nor hidden.
  for (int tries = 0; tries < 200; ++tries) {
    notepad = FindWindowW(L"Notepad", nullptr);
    if (notepad != nullptr && IsWindowVisible(notepad)) break;
    Sleep(50);
  }
  ASSERT_NE(notepad, nullptr) << "no Notepad window opened";
  EXPECT_TRUE(IsWindowVisible(notepad));
  EXPECT_FALSE(IsIconic(notepad));
  PostMessageW(notepad, WM_CLOSE, 0, 0);
}

TEST_F(PlatformTest, NotepadComesFromTheSystemFolderNeverFromTheCurrentOne) {
  ScratchCurrentFolder folder;
  ASSERT_TRUE(folder.valid());
  // A download folder may hold anything, a program named like the one asked for too.
  ASSERT_TRUE(folder.Write("notepad.exe", "MZ"));
  ASSERT_TRUE(folder.Write("Notepad.exe", "MZ"));
  wchar_t system[MAX_PATH];
  GetSystemDirectoryW(system, MAX_PATH);
  const std::wstring found = FindProgram(L"Notepad");
  ASSERT_FALSE(found.empty());
  // Only the folder is compared: the two decoys lie in the current folder, so picking either would
  // give another parent path.
  EXPECT_EQ(std::filesystem::path(found).parent_path(), std::filesystem::path(system));
  EXPECT_EQ(FindProgram(L"..\\notepad"), L"") << "a command name is a bare name";
  EXPECT_EQ(FindProgram(L"C:\\windows\\notepad.exe"), L"");
  EXPECT_EQ(FindProgram(L"ありえないプログラム名"), L"");
}

}  // namespace
