// Builds the shared parts of every page from twips and font sizes.
#include "look.h"

#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

#include <cmath>

#include "platform.h"

using namespace Qt::StringLiterals;

int TwipsToPixels(int twips) { return static_cast<int>(std::lround(twips / static_cast<double>(kTwipsPerPixel))); }

QRect ToPixels(TwipsRect rect) {
  return {TwipsToPixels(rect.left), TwipsToPixels(rect.top), TwipsToPixels(rect.width), TwipsToPixels(rect.height)};
}

QString PageFontFamily() { return u"ＭＳ Ｐゴシック"_s; }

QFont PageFont(FontSpec style) {
  QFont font(PageFontFamily());
  font.setPointSizeF(style.points);
  font.setBold(style.bold);
  return font;
}

void InstallFontSubstitutions() {
  // IPAPGothic keeps the Windows face's widths; the rest are Japanese Gothics of near metrics.
  const QStringList gothics = {u"IPAPGothic"_s,   u"IPA Pゴシック"_s,   u"VL PGothic"_s,
                               u"TakaoPGothic"_s, u"IPAexGothic"_s,     u"Noto Sans CJK JP"_s,
                               u"Source Han Sans JP"_s, u"IPAGothic"_s};
  QFont::insertSubstitutions(PageFontFamily(), gothics);
  QFont::insertSubstitutions(u"MS PGothic"_s, gothics);
}

QString TitleText(QStringView title) {
  QString text = u"◆　"_s;
  text.append(title);
  text.append(u"　◆");
  return text;
}

namespace {
void SetTextColor(QWidget* widget, QRgb color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgb(color));
  widget->setPalette(palette);
}
}  // namespace

QLabel* MakeLabel(QWidget* page, const LabelRow& row) {
  auto* label = new QLabel(row.text.toString(), page);
  label->setObjectName(QString::fromUtf8(row.name));
  label->setGeometry(ToPixels(row.rect));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(true);
  if (row.font) label->setFont(PageFont(*row.font));
  if (row.color) SetTextColor(label, *row.color);
  return label;
}

void MakeLabels(QWidget* page, std::span<const LabelRow> rows) {
  for (const LabelRow& row : rows) MakeLabel(page, row);
}

QLabel* MakeTitleLabel(QWidget* page, QStringView title) {
  QLabel* label = MakeLabel(page, {"Label1", {}, {0, 120, 4800, 375}, kTitleFont, kTitleColor});
  label->setText(TitleText(title));
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setWordWrap(false);
  return label;
}

QLabel* MakePicture(QWidget* page, TwipsRect rect, const QString& resource) {
  auto* picture = new QLabel(page);
  picture->setObjectName(u"Image1"_s);
  picture->setGeometry(ToPixels(rect));
  picture->setPixmap(QPixmap(resource));
  return picture;
}

QPushButton* MakeButton(QWidget* page, const char* name, QStringView text, TwipsRect rect,
                        std::optional<FontSpec> font) {
  auto* button = new QPushButton(text.toString(), page);
  button->setObjectName(QString::fromUtf8(name));
  button->setGeometry(ToPixels(rect));
  if (font) button->setFont(PageFont(*font));
  return button;
}

QPushButton* MakeBackButton(QWidget* page, const char* name) {
  return MakeButton(page, name, u"戻る", kBackButtonRect, kButtonFont);
}

QPushButton* MakeNextButton(QWidget* page, const char* name, QStringView text) {
  return MakeButton(page, name, text, kNextButtonRect, kButtonFont);
}

Page::Page(const char* name, int clientWidthTwips, int clientHeightTwips)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QString::fromUtf8(name));
  setWindowTitle(QString::fromUtf8(name));
  setFixedSize(TwipsToPixels(clientWidthTwips), TwipsToPixels(clientHeightTwips));
  setFont(PageFont(kPageDefaultFont));
}

void Page::closeEvent(QCloseEvent* event) {
  // The page itself stays; ending the program takes every page with it.
  event->ignore();
  CurrentPlatform().EndProgram();
}
