// The one interface through which the pages reach the desktop, and the way to the current one.
#pragma once

#include <string_view>

// A page's window as its shell knows it: the QWidget* of a Qt page, the HWND of a Windows page.
// Only the platform of the same shell looks inside.
using WindowHandle = void*;

// Every text is UTF-8. No call reports back: what the desktop did is not looked at.
class Platform {
 public:
  virtual ~Platform() = default;

  // A modal box with the text (lines joined by CR LF), no icon and one OK button; returns when
  // dismissed.
  void ShowMessage(std::string_view text) { ShowMessage(text, {}); }
  // The same with details (the file concerned, and the system's reason or a note) that the user
  // can open from the box; the text itself stays as given. Empty details: the plain box.
  virtual void ShowMessage(std::string_view text, std::string_view details) = 0;
  // A modal box with the text and two buttons, はい and いいえ; true for はい.
  virtual bool Ask(std::string_view text) = 0;
  virtual void ClearClipboard() = 0;
  // Puts the text on the clipboard as plain text.
  virtual void SetClipboardText(std::string_view text) = 0;
  // Opens the address with its default handler; the owner is the page that asks.
  virtual void OpenDocument(WindowHandle owner, std::string_view address) = 0;
  // Starts a program by its command name and returns at once.
  virtual void StartProgram(std::string_view name) = 0;
  // Ends the program at once: every page goes, nothing is asked or saved.
  virtual void EndProgram() = 0;
};

// The platform the pages use. The program sets the desktop one at start, tests a recording one.
Platform& CurrentPlatform();
// The platform must outlive every page call made while it is current.
void SetCurrentPlatform(Platform& platform);
