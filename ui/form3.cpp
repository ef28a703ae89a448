// Builds the step 2 page, prepares its template at load and copies the box's text.
#include "form3.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>

#include <string>

#include "export_template.h"
#include "go_to_page.h"
#include "platform.h"

using namespace Qt::StringLiterals;

QString CopiedMessage() { return u"車にポピー・・・いや、"_s + u"\r\n"_s + u"クリップボードにコピーしましたよ。"_s; }

Form3::Form3() : Page("Form3", kPageWidthTwips, kStepHeightTwips) {
  MakeTitleLabel(this, u"手順２ャー");
  QPushButton* copy = MakeButton(this, "Command3", u"一発コピー", {3000, 660, 1335, 375}, std::nullopt);
  MakeLabel(this, {"Label2", u"下記をポピー　・・・　いや、コピー。", {0, 720, 4815, 255}, kStepFont});
  // The button stands on the label's row, drawn over it.
  copy->raise();

  text1_ = new QPlainTextEdit(this);
  text1_->setObjectName(u"Text1"_s);
  text1_->setGeometry(ToPixels({0, 1140, 4750, 3495}));
  text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab leaves the box for the next control, as in a system text box, and never edits the template.
  text1_->setTabChangesFocus(true);
  // The selection keeps its highlight when the focus moves to the copy button.
  QPalette palette = text1_->palette();
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
    palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
  }
  text1_->setPalette(palette);
  SetText1Text(QString::fromUtf8(ExportTemplate.data(), static_cast<qsizetype>(ExportTemplate.size())));

  QPushButton* back = MakeBackButton(this, "Command2");
  QPushButton* next = MakeNextButton(this, "Command1", u"手順３ャーへ");

  connect(copy, &QPushButton::clicked, this, &Form3::Command3Click);
  connect(back, &QPushButton::clicked, this, &Form3::Command2Click);
  connect(next, &QPushButton::clicked, this, &Form3::Command1Click);
}

void Form3::Load() {
  const std::string prepared = PrepareTemplate(Text1Text().toStdString());
  SetText1Text(QString::fromStdString(prepared));
}

QString Form3::Text1Text() const {
  // The document keeps a line end as a paragraph separator (a soft break as a line separator);
  // the raw text keeps every other character, no-break spaces included, as it stands.
  QString text = text1_->document()->toRawText();
  text.replace(QChar::ParagraphSeparator, u"\r\n"_s);
  text.replace(QChar::LineSeparator, u"\r\n"_s);
  return text;
}

void Form3::SetText1Text(const QString& text) { text1_->setPlainText(text); }

void Form3::Command1Click() { GoToPage(this, PageId::Form4); }

void Form3::Command2Click() { GoToPage(this, PageId::Form1); }

void Form3::Command3Click() {
  Platform& platform = CurrentPlatform();
  platform.ClearClipboard();
  platform.SetClipboardText(Text1Text());
  platform.ShowMessage(CopiedMessage());
}
