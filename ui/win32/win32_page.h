// One Windows page for the run: its window from the table, its form, and the view the form acts through.
#pragma once

#include <windows.h>

#include <memory>

#include "go_to_page.h"
#include "page_events.h"
#include "page_view.h"
#include "page_window.h"

// Joins one window to one form. The window reports its events through PageEvents; clicks, drops
// and the Delete key go on to the form, while a close request ends the program. The form reads and
// changes the controls through PageView.
class PageFonts;
class PageForm;

class Win32Page final : public PageView, public PageEvents {
 public:
  Win32Page(HINSTANCE module, PageId id, PageFonts& fonts, PageCatalogue catalogue = kWizardPages);
  ~Win32Page() override;

  PageForm& Form() { return *form_; }
  PageWindow& Frame() { return window_; }
  const PageWindow& Frame() const { return window_; }

  void SetEnabled(std::string_view control, bool enabled) override;
  std::string Text(std::string_view control) const override;
  void SetText(std::string_view control, std::string_view text) override;
  std::vector<bool> OptionValues(std::string_view group) const override;
  void RefreshList(std::string_view control) override;
  std::vector<std::size_t> SelectedRows(std::string_view control) const override;
  void SetWaitCursor(bool shown) override;
  void SetProgress(std::string_view control, std::uint64_t done, std::uint64_t total) override;
  void StartTimer(std::chrono::milliseconds interval) override;
  void StopTimer() override;
  WindowHandle Window() const override { return window_.Handle(); }

  void Clicked(std::string_view control, int index) override;
  void FilesDropped(std::string_view control, HDROP drop) override;
  void DeleteKeyPressed(std::string_view control) override;
  void Ticked() override;
  void CloseRequested() override;

 private:
  // Declared before the form, so the window is built first and destroyed last.
  PageWindow window_;
  std::unique_ptr<PageForm> form_;
  // Held between SetWaitCursor(true) and SetWaitCursor(false); null makes the latter fall back to
  // the arrow.
  HCURSOR cursorBeforeWait_ = nullptr;
};
