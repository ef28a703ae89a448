// The step 1 page and its buttons: Notepad, the source service's top page, back and next.
#include "form2.h"

#include "settings.h"

namespace {
constexpr ClickHandler<Form2> kClicks[] = {
    {"Command4", &Form2::Command4Click},
    {"Command3", &Form2::Command3Click},
    {"Command2", &Form2::Command2Click},
    {"Command1", &Form2::Command1Click},
};
}  // namespace

const PageTable& Form2::Table() {
  // In the page's top-to-bottom order, which is also the keyboard focus order.
  static const PageTable table{
      "Form2",
      kPageWidthTwips,
      kStepHeightTwips,
      {
          TitleLabel("手順１ャー"),
          // Each action button stands on the row of its step label and must stay clickable over it.
          OnTop(ButtonRow("Command4", "メモ帳を開く", {1440, 660, 1395, 375}, std::nullopt, 0)),
          OnTop(ButtonRow("Command3", "ファンブログへ", {3480, 1140, 1250, 375}, std::nullopt, 1)),
          StepLabelRow("Label7", "１．メモ帳を開く", {0, 720, 4800, 255}, kStepFont),
          StepLabelRow("Label2", "２．ファンブログにログインして管理画面へ", {0, 1200, 4800, 255}, kStepFont),
          StepLabelRow("Label3", "３．画面左のスタイルの編集をクリック", {0, 1680, 4800, 255}, kStepFont),
          StepLabelRow("Label4", "４．画面左のフリースキンの中の１記事をクリック", {0, 2160, 4800, 255}, kStepFont),
          StepLabelRow("Label5", "５．HTML(英字の羅列)が書いてある中にカーソルを移す", {0, 2640, 4800, 255},
                       kStepFont),
          StepLabelRow("Label6", "６．Ctrl+A（全選択）、Ctrl+X（切り取り）をする", {0, 3120, 4800, 255}, kStepFont),
          StepLabelRow("Label8", "７．メモ帳にカーソルを移して　Ctrl+V(貼り付け)", {0, 3600, 4800, 255}, kStepFont),
          StepLabelRow("Label9", "８．メモ帳を分かる場所に保存", {0, 4080, 4800, 255}, kStepFont),
          StepLabelRow("Label10", "※ちゃんと保存しないと復旧出来なくなるからね", {0, 4380, 4800, 255},
                       kStepBoldFont, kWarningColor),
          BackButtonRow("Command2", 2),
          NextButtonRow("Command1", "手順２ャーへ", 3),
      },
  };
  return table;
}

void Form2::Click(std::string_view control, int) { DispatchClick(*this, kClicks, control); }

void Form2::Command4Click() { CurrentPlatform().StartProgram("Notepad"); }
void Form2::Command3Click() { CurrentPlatform().OpenDocument(View().Window(), SourceTopPageUrl); }
void Form2::Command2Click() { GoToPage(this, PageId::Form1); }
void Form2::Command1Click() { GoToPage(this, PageId::Form3); }
