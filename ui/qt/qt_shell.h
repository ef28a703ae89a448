// QtShell: the run's one Qt window of each page of a catalogue, made the first time it is shown.
#pragma once

#include <array>
#include <memory>

#include "go_to_page.h"
#include "qt_page.h"

class QtShell final : public PageShell {
 public:
  explicit QtShell(PageCatalogue catalogue = kWizardPages) : catalogue_(catalogue) {}
  ~QtShell() override;
  QtShell(const QtShell&) = delete;
  QtShell& operator=(const QtShell&) = delete;

  bool Exists(PageId id) const override;
  PageForm* FormOf(PageId id) const override;
  PageForm& Make(PageId id) override;
  // Hides the page that was left, then shows and activates the target.
  void Show(PageId to, std::optional<PageId> from) override;

  // The page if it has been made in this run, else null.
  QtPage* ExistingPage(PageId id) const;
  // Lets every page go: at the end of a run, and between test cases.
  void DestroyPages();

 private:
  PageCatalogue catalogue_;
  std::array<std::unique_ptr<QtPage>, kPageIdCount> pages_;
};
