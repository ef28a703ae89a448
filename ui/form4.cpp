// Builds the step 3 page: its steps, the downloader's address to copy, and the button that opens it.
#include "form4.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "go_to_page.h"
#include "platform.h"
#include "settings_text.h"
#include "step_labels.h"

using namespace Qt::StringLiterals;

namespace {

const LabelRow kLabels[] = {
    {"Label2", u"１．手順２ャーでコピーしたのをファンブログの１記事の空になったHTMLのところに貼り付け",
     {0, 720, 4695, 495}, kStepFont},
    {"Label7", u"引越し先のブログで名前を変える場合は、ファンブログのニックネームを変更してね。",
     {0, 1440, 4695, 495}, std::nullopt},
    {"Label3", u"２．今までの作業でミスがなければ、保存をクリック", {0, 2280, 4695, 255}, kStepFont},
    {"Label4", u"３．GetHTMLWをダウンロードする。", {0, 2880, 4695, 255}, kStepFont},
    {"Label5", u"４．ダウンロードしたファイルを解凍する。", {0, 3720, 4695, 255}, kStepFont},
    {"Label6", u"５．解凍したフォルダの中にあるGETHTMLW.exeを実行", {0, 4200, 4695, 255}, kStepFont},
};

constexpr TwipsRect kAddressBoxRect{0, 3240, 4815, 270};

// A one-line box the user may select and copy from, but not change.
QPlainTextEdit* MakeAddressBox(QWidget* page) {
  auto* box = new QPlainTextEdit(page);
  box->setObjectName(u"Text1"_s);
  box->setGeometry(ToPixels(kAddressBoxRect));
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The box is one line high: the text sits right under the frame.
  box->document()->setDocumentMargin(1);
  box->setReadOnly(true);
  box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  box->setPlainText(u"URL："_s + SettingText(DownloaderPageUrl) + u"\r\n"_s);
  return box;
}

}  // namespace

Form4::Form4() : Page("Form4", kPageWidthTwips, kStepHeightTwips) {
  MakeTitleLabel(this, u"手順３ャー");
  MakeStepLabels(this, kLabels);
  // Made in the page's top-to-bottom order, which is also the keyboard focus order.
  QPushButton* site = MakeButton(this, "Command1", u"サイトへ", {3000, 2820, 1335, 375}, std::nullopt);
  MakeAddressBox(this);
  QPushButton* back = MakeBackButton(this, "Command2");
  QPushButton* next = MakeNextButton(this, "Command3", u"手順４ャーへ");
  // The button stands on the row of its step label and must stay clickable over it.
  site->raise();

  connect(site, &QPushButton::clicked, this, &Form4::Command1Click);
  connect(back, &QPushButton::clicked, this, &Form4::Command2Click);
  connect(next, &QPushButton::clicked, this, &Form4::Command3Click);
}

void Form4::Command1Click() { CurrentPlatform().OpenDocument(this, SettingText(DownloaderPageUrl)); }
void Form4::Command2Click() { GoToPage(this, PageId::Form1); }
void Form4::Command3Click() { GoToPage(this, PageId::Form5); }
