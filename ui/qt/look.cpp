// Pixels, fonts and colours of the pages as Qt draws them.
#include "look.h"

#include <QStringList>

#include "qt_text.h"

using namespace Qt::StringLiterals;

int TwipsToPixels(int twips) { return TwipsToPixels(twips, 96); }

QRect ToPixels(TwipsRect rect) {
  return {TwipsToPixels(rect.left), TwipsToPixels(rect.top), TwipsToPixels(rect.width), TwipsToPixels(rect.height)};
}

QPoint ToPixels(TwipsPoint point) { return {TwipsToPixels(point.x), TwipsToPixels(point.y)}; }

QString PageFontFamily() { return ToQString(kPageFontFace); }

QFont PageFont(FontSpec style) {
  QFont font(ToQString(style.face));
  font.setPointSizeF(style.points);
  font.setBold(style.bold);
  return font;
}

QColor ToQColor(Rgb color) { return QColor(color.red, color.green, color.blue); }

void InstallFontSubstitutions() {
  // IPAPGothic keeps the Windows face's widths; the rest are Japanese Gothics of near metrics.
  const QStringList gothics = {u"IPAPGothic"_s,   u"IPA Pゴシック"_s,   u"VL PGothic"_s,
                               u"TakaoPGothic"_s, u"IPAexGothic"_s,     u"Noto Sans CJK JP"_s,
                               u"Source Han Sans JP"_s, u"IPAGothic"_s};
  QFont::insertSubstitutions(PageFontFamily(), gothics);
  QFont::insertSubstitutions(u"MS PGothic"_s, gothics);
}
