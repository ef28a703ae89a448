// PageLine: a plain straight line drawn on a page between two points given in twips.
#pragma once

#include <QWidget>

#include "page_table.h"

// A control of its own, rather than paint code in the page, so that each line keeps its
// name (Line1, ...) and its end points can be read back. It takes no focus and no clicks.
class PageLine : public QWidget {
  Q_OBJECT

 public:
  PageLine(TwipsPoint fromTwips, TwipsPoint toTwips, QWidget* parent);

  TwipsPoint fromTwips() const { return fromTwips_; }
  TwipsPoint toTwips() const { return toTwips_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TwipsPoint fromTwips_;
  TwipsPoint toTwips_;
};
