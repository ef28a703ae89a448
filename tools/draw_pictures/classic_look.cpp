// Drawing pieces of a classic Windows 2000 style desktop.
#include "classic_look.h"

#include <QLinearGradient>
#include <QPolygonF>
#include <QtMath>

using namespace Qt::StringLiterals;

namespace classic {

// Paints desktop widgets straight onto the caller's QPainter, building them from flat fills,
// one-pixel edges and text. Edge is the base: the raised, sunken and window borders are one or two
// nested calls of it with different colours, and buttons and fields add their fills and glyphs
// around that. Apart from RedArrow and DownloaderIcon, the painting functions leave the pen, and
// some the font, changed, so a caller sets what it needs before drawing on its own.
QFont UiFont(bool bold) {
  QFont font(u"IPAPGothic"_s);
  font.setPixelSize(12);
  font.setBold(bold);
  // Japanese desktops of the time drew their UI font from bitmaps, with hard edges.
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

namespace {

// The top and left lines stop one pixel short, so the top-right and bottom-left corners belong to
// the bottomRight colour. QRect's right() and bottom() are the last pixels inside, so the edge
// stays within `r`.
void Edge(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
  p.setPen(topLeft);
  p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
  p.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
  p.setPen(bottomRight);
  p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
  p.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

}  // namespace

void RaisedEdge(QPainter& p, const QRect& r) {
  Edge(p, r, Light, DarkShadow);
  Edge(p, r.adjusted(1, 1, -1, -1), Face, Shadow);
}

void SunkenEdge(QPainter& p, const QRect& r) {
  Edge(p, r, Shadow, Light);
  Edge(p, r.adjusted(1, 1, -1, -1), DarkShadow, Face);
}

void ThinSunkenEdge(QPainter& p, const QRect& r) { Edge(p, r, Shadow, Light); }

// Unlike RaisedEdge, the outermost light line is in the face colour and the white one sits a pixel
// further in.
void WindowFrame(QPainter& p, const QRect& r) {
  p.fillRect(r, Face);
  Edge(p, r, Face, DarkShadow);
  Edge(p, r.adjusted(1, 1, -1, -1), Light, Shadow);
}

namespace {

// A small caption button with a glyph drawn by `glyph` inside its face.
template <typename Glyph>
void CaptionButton(QPainter& p, const QRect& r, Glyph glyph) {
  p.fillRect(r, Face);
  RaisedEdge(p, r);
  p.setPen(Qt::black);
  glyph(r.center().x(), r.center().y());
}

void DownloaderIcon(QPainter& p, QPoint topLeft) {
  // A globe with a green arrow coming down: the downloader's icon, sketched at 16 pixels.
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  const QRect globe(topLeft.x() + 1, topLeft.y() + 1, 12, 12);
  p.setPen(QColor(0x00, 0x30, 0x80));
  p.setBrush(QColor(0x40, 0x90, 0xE0));
  p.drawEllipse(globe);
  p.setPen(QColor(0x10, 0x80, 0x20));
  p.setBrush(QColor(0x30, 0xC0, 0x40));
  p.drawRect(globe.left() + 3, globe.top() + 3, 3, 4);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xFF, 0xD0, 0x20));
  const int ax = topLeft.x() + 11;
  const int ay = topLeft.y() + 7;
  p.drawRect(ax, ay, 3, 4);
  p.drawPolygon(QPolygon({QPoint(ax - 2, ay + 4), QPoint(ax + 5, ay + 4), QPoint(ax + 1, ay + 8)}));
  p.restore();
}

}  // namespace

void TitleBar(QPainter& p, const QRect& r, const QString& caption, bool withIcon, CaptionButtons buttons) {
  QLinearGradient gradient(r.topLeft(), r.topRight());
  gradient.setColorAt(0, TitleLeft);
  gradient.setColorAt(1, TitleRight);
  p.fillRect(r, gradient);

  int textLeft = r.left() + 3;
  if (withIcon) {
    DownloaderIcon(p, QPoint(r.left() + 2, r.top() + 1));
    textLeft = r.left() + 21;
  }
  p.setFont(UiFont(true));
  // The box ends 59 pixels before the bar's right end with an icon and 77 without; three caption
  // buttons take up 51, so a long caption is cut off before it reaches them.
  Text(p, QRect(textLeft, r.top(), r.width() - 80, r.height()), caption, Light);

  const int bw = 16;
  const int bh = 14;
  const int top = r.top() + (r.height() - bh) / 2;
  int right = r.right() - 2;
  // Buttons are placed from right to left. `right` is the last pixel a button may cover, hence the
  // + 1: with `right` at 420 the button spans 405 to 420.
  const QRect close(right - bw + 1, top, bw, bh);
  CaptionButton(p, close, [&p](int cx, int cy) {
    // Each diagonal is drawn twice, one pixel apart, to make the cross two pixels thick.
    p.drawLine(cx - 4, cy - 3, cx + 3, cy + 4);
    p.drawLine(cx - 3, cy - 3, cx + 4, cy + 4);
    p.drawLine(cx - 4, cy + 4, cx + 3, cy - 3);
    p.drawLine(cx - 3, cy + 4, cx + 4, cy - 3);
  });
  right = close.left() - 2;
  if (buttons == CaptionButtons::MinMaxClose) {
    const QRect maximise(right - bw + 1, top, bw, bh);
    CaptionButton(p, maximise, [&p](int cx, int cy) {
      p.drawRect(cx - 4, cy - 4, 8, 7);
      p.drawLine(cx - 4, cy - 3, cx + 4, cy - 3);
    });
    // No gap here: minimise touches maximise, while close stands two pixels apart from its
    // neighbour.
    const QRect minimise(maximise.left() - bw, top, bw, bh);
    CaptionButton(p, minimise, [&p](int cx, int cy) {
      p.drawLine(cx - 4, cy + 3, cx + 1, cy + 3);
      p.drawLine(cx - 4, cy + 4, cx + 1, cy + 4);
    });
  } else {
    const QRect help(right - bw + 1, top, bw, bh);
    CaptionButton(p, help, [&p](int cx, int cy) {
      p.setFont(UiFont(true));
      p.drawText(QRect(cx - 7, cy - 7, 15, 15), Qt::AlignCenter, u"?"_s);
    });
  }
}

void PushButton(QPainter& p, const QRect& r, const QString& text, bool enabled) {
  p.fillRect(r, Face);
  RaisedEdge(p, r);
  p.setFont(UiFont());
  if (enabled) {
    Text(p, r, text, Qt::black, Qt::AlignCenter);
  } else {
    // The white copy goes first, one pixel down and right, so the grey text covers it and only a
    // light lower edge shows. In the other order the white would cut into the grey.
    Text(p, r.translated(1, 1), text, Light, Qt::AlignCenter);
    Text(p, r, text, GreyText, Qt::AlignCenter);
  }
}

void ComboBox(QPainter& p, const QRect& r) {
  p.fillRect(r, Light);
  SunkenEdge(p, r);
  // Sixteen pixels wide, ending at r.right() - 2, which leaves the two-pixel sunken edge visible
  // around it.
  const QRect button(r.right() - 17, r.top() + 2, 16, r.height() - 4);
  p.fillRect(button, Face);
  RaisedEdge(p, button);
  const int cx = button.center().x();
  const int cy = button.center().y();
  p.setPen(Qt::black);
  // A solid triangle pointing down, in rows of 7, 5, 3 and 1 pixels.
  for (int i = 0; i < 4; ++i) {
    p.drawLine(cx - 3 + i, cy - 1 + i, cx + 3 - i, cy - 1 + i);
  }
}

void Text(QPainter& p, const QRect& r, const QString& text, const QColor& colour, int flags) {
  p.setPen(colour);
  p.drawText(r, flags, text);
}

void RedArrow(QPainter& p, QPointF from, QPointF to) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  const QColor red(0xFF, 0x00, 0x00);
  // With both points equal the angle is 0, so the head points right and no division by a zero
  // length arises.
  const double angle = qAtan2(to.y() - from.y(), to.x() - from.x());
  const double headLength = 11;
  const double headHalfWidth = 6;
  const QPointF direction(qCos(angle), qSin(angle));
  const QPointF normal(-direction.y(), direction.x());
  const QPointF headBase = to - direction * headLength;
  p.setPen(QPen(red, 3, Qt::SolidLine, Qt::FlatCap));
  // The shaft runs one pixel into the head, so smoothing leaves no pale seam between them; the
  // flat cap keeps it from reaching further.
  p.drawLine(from, headBase + direction);
  p.setPen(Qt::NoPen);
  p.setBrush(red);
  p.drawPolygon(QPolygonF({to, headBase + normal * headHalfWidth, headBase - normal * headHalfWidth}));
  p.restore();
}

}  // namespace classic
