// The line painted with QPainter between its two ends, converted from twips to the widget's pixels.
#include "page_line.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

#include "look.h"

PageLine::PageLine(TwipsPoint fromTwips, TwipsPoint toTwips, QWidget* parent)
    : QWidget(parent), fromTwips_(fromTwips), toTwips_(toTwips) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  const QPoint a = ToPixels(fromTwips_);
  const QPoint b = ToPixels(toTwips_);
  // One pixel wider and taller than the span, so the end points themselves are drawn.
  setGeometry(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(a.x() - b.x()) + 1,
              std::abs(a.y() - b.y()) + 1);
}

void PageLine::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
  const QPoint origin = geometry().topLeft();
  painter.drawLine(ToPixels(fromTwips_) - origin, ToPixels(toTwips_) - origin);
}
