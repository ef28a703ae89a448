// PageView: what a page's handlers may do to their own window, whichever shell drew it.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform.h"

// Controls are named as in the page's table. A name the table does not hold is a fault of the
// program: the shell ignores it (and reads an empty text or no option).
class PageView {
 public:
  virtual ~PageView() = default;

  virtual void SetEnabled(std::string_view control, bool enabled) = 0;
  // A text box's text or a label's caption, UTF-8, lines joined with CR LF.
  virtual std::string Text(std::string_view control) const = 0;
  virtual void SetText(std::string_view control, std::string_view text) = 0;
  // Whether each button of the option group is on, in element order.
  virtual std::vector<bool> OptionValues(std::string_view group) const = 0;
  // Shows the list box's entries anew from the page's ArchivePageList, all at once.
  virtual void RefreshList(std::string_view control) = 0;
  // The positions of the list box's selected entries, in ascending order.
  virtual std::vector<std::size_t> SelectedRows(std::string_view control) const = 0;
  // The hourglass over the whole program while a handler works through files, or back to normal.
  virtual void SetWaitCursor(bool shown) = 0;
  // A progress bar's place: done of total (a total of 0 shows it empty).
  virtual void SetProgress(std::string_view control, std::uint64_t done, std::uint64_t total) = 0;
  // The page's form gets Tick every interval from now on, on the user-interface thread, until StopTimer.
  virtual void StartTimer(std::chrono::milliseconds interval) = 0;
  virtual void StopTimer() = 0;
  // The page's window, for the platform calls that need an owner.
  virtual WindowHandle Window() const = 0;
};

// The wait cursor for the life of the object; gone again before any message the handler shows next.
class WaitCursor {
 public:
  explicit WaitCursor(PageView& view) : view_(view) { view_.SetWaitCursor(true); }
  ~WaitCursor() { view_.SetWaitCursor(false); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  PageView& view_;
};
