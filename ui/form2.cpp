// Builds the step 1 page and binds its buttons: Notepad, the source service's top page, back and next.
#include "form2.h"

#include <QPushButton>

#include "go_to_page.h"
#include "platform.h"
#include "settings_text.h"
#include "step_labels.h"

using namespace Qt::StringLiterals;

namespace {

const LabelRow kLabels[] = {
    {"Label7", u"１．メモ帳を開く", {0, 720, 4800, 255}, kStepFont},
    {"Label2", u"２．ファンブログにログインして管理画面へ", {0, 1200, 4800, 255}, kStepFont},
    {"Label3", u"３．画面左のスタイルの編集をクリック", {0, 1680, 4800, 255}, kStepFont},
    {"Label4", u"４．画面左のフリースキンの中の１記事をクリック", {0, 2160, 4800, 255}, kStepFont},
    {"Label5", u"５．HTML(英字の羅列)が書いてある中にカーソルを移す", {0, 2640, 4800, 255}, kStepFont},
    {"Label6", u"６．Ctrl+A（全選択）、Ctrl+X（切り取り）をする", {0, 3120, 4800, 255}, kStepFont},
    {"Label8", u"７．メモ帳にカーソルを移して　Ctrl+V(貼り付け)", {0, 3600, 4800, 255}, kStepFont},
    {"Label9", u"８．メモ帳を分かる場所に保存", {0, 4080, 4800, 255}, kStepFont},
    {"Label10", u"※ちゃんと保存しないと復旧出来なくなるからね", {0, 4380, 4800, 255}, kStepBoldFont, kWarningColor},
};

}  // namespace

Form2::Form2() : Page("Form2", kPageWidthTwips, kStepHeightTwips) {
  MakeTitleLabel(this, u"手順１ャー");
  // Made in the page's top-to-bottom order, which is also the keyboard focus order.
  QPushButton* notepad = MakeButton(this, "Command4", u"メモ帳を開く", {1440, 660, 1395, 375}, std::nullopt);
  QPushButton* service = MakeButton(this, "Command3", u"ファンブログへ", {3480, 1140, 1250, 375}, std::nullopt);
  MakeStepLabels(this, kLabels);
  QPushButton* back = MakeBackButton(this, "Command2");
  QPushButton* next = MakeNextButton(this, "Command1", u"手順２ャーへ");
  // Each action button stands on the row of its step label and must stay clickable over it.
  notepad->raise();
  service->raise();

  connect(notepad, &QPushButton::clicked, this, &Form2::Command4Click);
  connect(service, &QPushButton::clicked, this, &Form2::Command3Click);
  connect(back, &QPushButton::clicked, this, &Form2::Command2Click);
  connect(next, &QPushButton::clicked, this, &Form2::Command1Click);
}

void Form2::Command4Click() { CurrentPlatform().StartProgram(u"Notepad"_s); }
void Form2::Command3Click() { CurrentPlatform().OpenDocument(this, SettingText(SourceTopPageUrl)); }
void Form2::Command2Click() { GoToPage(this, PageId::Form1); }
void Form2::Command1Click() { GoToPage(this, PageId::Form3); }
