// The Windows shell: the run's one window of each page, made from its table the first time it is shown.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <optional>

#include "go_to_page.h"
#include "page_fonts.h"

class Win32Page;

class Win32Shell final : public PageShell {
 public:
  explicit Win32Shell(HINSTANCE module, PageCatalogue catalogue = kWizardPages);
  ~Win32Shell() override;

  bool Exists(PageId id) const override;
  PageForm* FormOf(PageId id) const override;
  PageForm& Make(PageId id) override;
  // Shows the target first and hides the page left after, so the program never loses the foreground.
  void Show(PageId to, std::optional<PageId> from) override;

  // The page if it has been made in this run, else null.
  Win32Page* Existing(PageId id) const;
  // The one visible page's window: the owner of every message box. Null before the first page shows.
  HWND VisibleWindow() const;
  // Lets every page go: at the end of a run, and between test cases.
  void DestroyPages();

 private:
  HINSTANCE module_;
  PageCatalogue catalogue_;
  PageFonts fonts_;  // before the pages, which draw with its fonts
  std::array<std::unique_ptr<Win32Page>, kPageIdCount> pages_;
};

// One message as the program's loop handles it: Tab, Shift+Tab and the arrow keys move the focus within
// the page the message is for, everything else goes to its window.
void DispatchPageMessage(MSG& message);
// Dispatches messages until the program ends.
int RunMessageLoop();
