// WaitCursor: the hourglass while a click handler works through files and the page cannot answer.
#pragma once

#include <QGuiApplication>

// Shown for the life of the object; gone again before any message box the handler opens next.
class WaitCursor {
 public:
  WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};
