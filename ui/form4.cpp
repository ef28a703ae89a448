// The step 3 page: its steps, the downloader's address to copy, and the button that opens it.
#include "form4.h"

#include "settings.h"

namespace {
constexpr ClickHandler<Form4> kClicks[] = {
    {"Command1", &Form4::Command1Click},
    {"Command2", &Form4::Command2Click},
    {"Command3", &Form4::Command3Click},
};
}  // namespace

const PageTable& Form4::Table() {
  // In the page's top-to-bottom order, which is also the keyboard focus order.
  static const PageTable table{
      "Form4",
      kPageWidthTwips,
      kStepHeightTwips,
      {
          TitleLabel("手順３ャー"),
          StepLabelRow("Label2", "１．手順２ャーでコピーしたのをファンブログの１記事の空になったHTMLのところに貼り付け",
                       {0, 720, 4695, 495}, kStepFont),
          StepLabelRow("Label7", "引越し先のブログで名前を変える場合は、ファンブログのニックネームを変更してね。",
                       {0, 1440, 4695, 495}, std::nullopt),
          StepLabelRow("Label3", "２．今までの作業でミスがなければ、保存をクリック", {0, 2280, 4695, 255}, kStepFont),
          StepLabelRow("Label4", "３．GetHTMLWをダウンロードする。", {0, 2880, 4695, 255}, kStepFont),
          StepLabelRow("Label5", "４．ダウンロードしたファイルを解凍する。", {0, 3720, 4695, 255}, kStepFont),
          StepLabelRow("Label6", "５．解凍したフォルダの中にあるGETHTMLW.exeを実行", {0, 4200, 4695, 255}, kStepFont),
          // The button stands on the row of its step label and must stay clickable over it.
          OnTop(ButtonRow("Command1", "サイトへ", {3000, 2820, 1335, 375}, std::nullopt, 0)),
          // One line high: the user may select and copy the address, but not change it.
          {.name = "Text1",
           .kind = ControlKind::TextBox,
           .caption = "URL：" + std::string(DownloaderPageUrl) + "\r\n",
           .rect = {0, 3240, 4815, 270},
           .flags = kMultiLine | kLocked,
           .tabIndex = 1},
          BackButtonRow("Command2", 2),
          NextButtonRow("Command3", "手順４ャーへ", 3),
      },
  };
  return table;
}

void Form4::Click(std::string_view control, int) { DispatchClick(*this, kClicks, control); }

void Form4::Command1Click() { CurrentPlatform().OpenDocument(View().Window(), DownloaderPageUrl); }
void Form4::Command2Click() { GoToPage(this, PageId::Form1); }
void Form4::Command3Click() { GoToPage(this, PageId::Form5); }
