// ハコビンガー＋ on the Windows shell: its controls as plain Win32 controls, and, against the blog that
// tools/windows-plus-window.sh serves from the Linux side, the address typed, 開始, 中断, 開始 again, パイルダー・オン！;
// then the image page: 画像をダウンロード, a destination, one uploaded image's address, 書き出し.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "page_test_support.h"
#include "plus_download_page.h"
#include "plus_images_page.h"
#include "plus_pages.h"
#include "target_blog.h"
#include "windows_text.h"

namespace {

// Drives both pages through their real window handles: text is set and buttons are clicked by
// window messages, and results are read back from the controls or from the calls a recording
// platform keeps. The fixture opens the download page, and each test pumps the message loop
// itself, since the pages' work advances only while messages are dispatched. The two download
// tests need environment variables naming a served blog and skip without them. Their steps build
// on each other: download, merge, and in the last test images and export.
std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// The platform is declared before the shell, so it is constructed first and destroyed last.
class Win32PlusWindowTest : public testing::Test {
 protected:
  // Platform and shell are made current before the first page opens.
  Win32PlusWindowTest() : shell_(GetModuleHandleW(nullptr), kPlusCatalogue) {
    SetCurrentPlatform(platform_);
    SetCurrentShell(shell_);
    GoToPage(nullptr, PageId::PlusDownload);
    PumpMessages();
  }
  ~Win32PlusWindowTest() override {
    // Destroys the pages while both members still exist; the pump then handles whatever messages
    // that left queued.
    shell_.DestroyPages();
    PumpMessages();
  }

  // The result of Existing is dereferenced unchecked, so the page must have been opened before its
  // controls are asked for. Index -1 is the default for a control addressed by name alone.
  HWND Control(PageId id, const char* name, int index = -1) { return shell_.Existing(id)->Frame().ControlWindow(name, index); }
  // SendMessageW returns only after the button has handled the click; the pump then delivers
  // anything the handler posted.
  void Click(const char* name, PageId id = PageId::PlusDownload, int index = -1) {
    SendMessageW(Control(id, name, index), BM_CLICK, 0, 0);
    PumpMessages();
  }
  // The page's timer ticks in the message loop until its first button (開始, 画像をダウンロード) is back.
  bool WaitForTheEnd(PageId id = PageId::PlusDownload) {
    // The limit counts rounds, not time: 3000 waits of at most 20 ms give up to 60 s of waiting,
    // less when messages wake it early. A button that is already enabled ends the wait at once, so
    // the run must have disabled it before this is called.
    for (int i = 0; i < 3000; ++i) {
      if (IsWindowEnabled(Control(id, "Command1"))) return true;
      // With no handles this waits for messages alone, timers included, instead of spinning.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      PumpMessages();
    }
    return false;
  }
  int Messages() const {
    return static_cast<int>(std::count_if(platform_.Calls().begin(), platform_.Calls().end(),
                                          [](const RecordedCall& c) { return c.operation == "ShowMessage"; }));
  }
  int Position() { return static_cast<int>(SendMessageW(Control(PageId::PlusDownload, "ProgressBar1"), PBM_GETPOS, 0, 0)); }

  RecordingPlatform platform_;
  Win32Shell shell_;
};

TEST_F(Win32PlusWindowTest, BothPagesArePlainControlsInAWindowTitledHakobingerPlus) {
  // Opens the second page too, because the loop below looks up the window of each.
  GoToPage(shell_.FormOf(PageId::PlusDownload), PageId::PlusImages);
  PumpMessages();
  for (PageId id : kPlusPages) {
    HWND page = shell_.Existing(id)->Frame().Handle();
    EXPECT_EQ(WindowText(page), "ハコビンガー＋");
    // The leading :: is needed because the fixture's own Control method hides the type of that
    // name.
    for (const ::Control& row : PlusPageTableOf(id).controls) {
      SCOPED_TRACE(std::string(row.name));
      HWND control = Control(id, std::string(row.name).c_str(), row.index);
      ASSERT_NE(control, nullptr);
      const std::wstring kind = ClassOf(control);
      switch (row.kind) {
        case ControlKind::CommandButton:
        case ControlKind::OptionButton: EXPECT_EQ(kind, L"Button"); break;
        case ControlKind::TextBox:
          EXPECT_EQ(kind, L"Edit");
          EXPECT_EQ(GetWindowLongW(control, GWL_STYLE) & ES_MULTILINE, 0);
          break;
        case ControlKind::ProgressBar: EXPECT_EQ(kind, std::wstring(PROGRESS_CLASSW)); break;
        default: EXPECT_EQ(kind, L"Static"); break;
      }
      // Text boxes and progress bars are left out, so only kinds that show a caption are compared
      // with the table.
      if (row.kind == ControlKind::CommandButton || row.kind == ControlKind::OptionButton || row.kind == ControlKind::Label)
        EXPECT_EQ(WindowText(control), row.caption);
    }
  }
}

// The served blog's address comes from the script; without it there is nothing to download from.
TEST_F(Win32PlusWindowTest, TypeTheAddressStartStopStartAgainThenMerge) {
  const char* url = std::getenv("HAKOBINGER_PLUS_BLOG_URL");
  if (url == nullptr || *url == '\0') GTEST_SKIP() << "no served blog (tools/windows-plus-window.sh serves one)";
  auto& page = static_cast<PlusDownloadPage&>(*shell_.FormOf(PageId::PlusDownload));
  PoliteOptions fast;
  fast.wait = std::chrono::milliseconds(0);
  page.SetPoliteOptions(fast);
  // The blog address must end in a slash, since the article path is appended directly. After the
  // click the text box must hold the bare blog address again.
  const std::string typed = std::string(url) + "archive/3/0";
  SetWindowTextW(Control(PageId::PlusDownload, "Text1"), WideFromUtf8(typed).c_str());
  Click("Command1");
  EXPECT_EQ(WindowText(Control(PageId::PlusDownload, "Text1")), url);
  // Waits for the first progress so that the stop lands in a run already under way; the short 5 ms
  // wait notices it soon.
  for (int i = 0; i < 3000 && Position() == 0; ++i) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    PumpMessages();
  }
  Click("Command2");
  ASSERT_TRUE(WaitForTheEnd());
  // Searching backwards from position 0 can match only at the start, so 0 means the label begins
  // with this text.
  EXPECT_EQ(WindowText(Control(PageId::PlusDownload, "Label5")).rfind("中断したよ", 0), 0u);
  Click("Command1");
  ASSERT_TRUE(WaitForTheEnd());
  EXPECT_EQ(WindowText(Control(PageId::PlusDownload, "Label5")).rfind("全部取れたよ", 0), 0u);
  ASSERT_TRUE(IsWindowEnabled(Control(PageId::PlusDownload, "Command3")));
  Click("Command3");
  EXPECT_EQ(LastMessage(platform_), "無事、パイルダー・オン！出来ましたよ。");
}

// The address, the uploaded image's address and the destination come from the script, which exports the
// same merged file with hakobinger-cli and compares the two files.
TEST_F(Win32PlusWindowTest, DownloadMergeThenTheImagesGoFlatAndTheExportPointsAtTheUploadedCopies) {
  const char* url = std::getenv("HAKOBINGER_PLUS_BLOG_URL");
  const char* uploaded = std::getenv("HAKOBINGER_PLUS_UPLOADED_IMAGE");
  const char* target = std::getenv("HAKOBINGER_PLUS_TARGET");
  if (url == nullptr || uploaded == nullptr || target == nullptr) GTEST_SKIP() << "no served blog (tools/windows-plus-window.sh serves one)";
  const auto rows = TargetBlogRows();
  // The row's position matters as well as its presence: it later picks the option button.
  const auto row = std::find_if(rows.begin(), rows.end(), [&](const TargetBlogInfo& r) { return r.word == target; });
  ASSERT_NE(row, rows.end()) << target;
  PoliteOptions fast;
  fast.wait = std::chrono::milliseconds(0);
  static_cast<PlusDownloadPage&>(*shell_.FormOf(PageId::PlusDownload)).SetPoliteOptions(fast);
  SetWindowTextW(Control(PageId::PlusDownload, "Text1"), WideFromUtf8(url).c_str());
  Click("Command1");
  ASSERT_TRUE(WaitForTheEnd());
  ASSERT_TRUE(IsWindowEnabled(Control(PageId::PlusDownload, "Command3")));
  Click("Command3");
  ASSERT_EQ(LastMessage(platform_), "無事、パイルダー・オン！出来ましたよ。");

  Click("Command5");  // 画像を移すへ
  auto& images = static_cast<PlusImagesPage&>(*shell_.FormOf(PageId::PlusImages));
  images.SetPoliteOptions(fast);
  EXPECT_TRUE(IsWindowVisible(shell_.Existing(PageId::PlusImages)->Frame().Handle()));
  // Taken before the image run so that message counts can be compared: unchanged after the
  // download, exactly one more after the export.
  const int before = Messages();
  Click("Command1", PageId::PlusImages);
  // Proves the run has started, so the wait below cannot succeed on a button that was never
  // disabled.
  EXPECT_FALSE(IsWindowEnabled(Control(PageId::PlusImages, "Command1")));
  ASSERT_TRUE(WaitForTheEnd(PageId::PlusImages));
  EXPECT_EQ(Messages(), before) << LastMessage(platform_);
  const int bar = static_cast<int>(SendMessageW(Control(PageId::PlusImages, "ProgressBar1"), PBM_GETPOS, 0, 0));
  // With FALSE, PBM_GETRANGE returns the upper limit, so equality means the bar is full.
  EXPECT_EQ(bar, static_cast<int>(SendMessageW(Control(PageId::PlusImages, "ProgressBar1"), PBM_GETRANGE, FALSE, 0)));
  EXPECT_EQ(WindowText(Control(PageId::PlusImages, "Label4")).rfind("画像 ", 0), 0u) << WindowText(Control(PageId::PlusImages, "Label4"));

  // Option buttons are indexed in the order of the destination rows, so a match in the third row
  // clicks index 2.
  Click("Option1", PageId::PlusImages, static_cast<int>(row - rows.begin()));
  SetWindowTextW(Control(PageId::PlusImages, "Text1"), WideFromUtf8(uploaded).c_str());
  Click("Command4", PageId::PlusImages);
  ASSERT_EQ(Messages(), before + 1);
  // The count must be zero: the export's message reports no image still loaded from the original
  // service.
  EXPECT_NE(LastMessage(platform_).find("元のサービスから読み込む画像：0 個"), std::string::npos) << LastMessage(platform_);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::current_path() / L"divorez_uvodez.txt"));
}

}  // namespace
