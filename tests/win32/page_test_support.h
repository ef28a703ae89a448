// The fixture of the Windows page tests: a shell of real windows and a recording platform, and the
// ways a user (or Explorer) reaches the controls: BM_CLICK, WM_DROPFILES, the texts and places.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "go_to_page.h"
#include "recording_platform.h"
#include "win32_page.h"
#include "win32_shell.h"

// Runs the messages the windows have posted to themselves.
void PumpMessages();
// A key as the program's loop receives it from the keyboard, pressed and released.
void PressKey(HWND focus, WPARAM key);

// A control's place in its page's client area, in pixels.
struct ClientBox {
  int left;
  int top;
  int width;
  int height;
  bool operator==(const ClientBox&) const = default;
};
void PrintTo(const ClientBox& box, std::ostream* out);

class Win32PagesTest : public testing::Test {
 protected:
  Win32PagesTest();
  ~Win32PagesTest() override;

  // Shows the page as the program does at start (the main menu) or from nowhere.
  void Open(PageId id) { GoToPage(nullptr, id); }
  Win32Page& Page(PageId id);
  HWND PageWindow(PageId id) { return Page(id).Frame().Handle(); }
  HWND Find(PageId id, std::string_view name, int index = -1);
  // The button's click as Windows makes it from a mouse click or the space bar.
  void Click(PageId id, std::string_view name, int index = -1);
  static void Pump() { PumpMessages(); }
  // The titles of the visible pages, in page order.
  std::vector<std::string> VisiblePages() const;
  // A list box's entries, top to bottom.
  static std::vector<std::string> ListEntries(HWND list);

  RecordingPlatform platform_;
  std::unique_ptr<Win32Shell> shell_;
};

// The text of the last message box, or empty when none was shown.
std::string LastMessage(const RecordingPlatform& platform);
// GetWindowTextW in UTF-8.
std::string WindowText(HWND window);
ClientBox BoxInParent(HWND control);
// The HDROP that Explorer hands to a window on a drop: a DROPFILES block with the wide paths after it.
HDROP MakeFileDrop(const std::vector<std::wstring>& paths);
// WM_DROPFILES to the window, which owns (and frees) the drop from then on.
void DropFiles(HWND target, const std::vector<std::wstring>& paths);
