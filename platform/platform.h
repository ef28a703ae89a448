// The one interface through which the pages reach the desktop, and the way to the current one.
#pragma once

#include <QString>

class QWidget;

class Platform {
 public:
  virtual ~Platform() = default;

  // A modal box with the text (lines joined by CR LF) and one OK button; returns when dismissed.
  virtual void ShowMessage(const QString& text) = 0;
  virtual void ClearClipboard() = 0;
  // Puts the text on the clipboard as plain text.
  virtual void SetClipboardText(const QString& text) = 0;
  // Opens the address with its default handler; the owner is the page that asks.
  virtual void OpenDocument(QWidget* owner, const QString& address) = 0;
  // Starts a program by its command name and returns at once.
  virtual void StartProgram(const QString& name) = 0;
  // Ends the program at once: every page goes, nothing is asked or saved.
  virtual void EndProgram() = 0;
};

// The platform the pages use. The program sets the desktop one at start, tests a recording one.
Platform& CurrentPlatform();
// The platform must outlive every page call made while it is current.
void SetCurrentPlatform(Platform& platform);
