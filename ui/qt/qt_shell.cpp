// Keeps the eight Qt pages for the whole run and shows one at a time.
#include "qt_shell.h"

#include "page_form.h"

namespace {
// Ids count from 1, so id 1 takes slot 0; an id of 0 would wrap to the largest size_t, which at()
// rejects by throwing.
std::size_t Slot(PageId id) { return static_cast<std::size_t>(id) - 1; }
}  // namespace

QtShell::~QtShell() { DestroyPages(); }

bool QtShell::Exists(PageId id) const { return pages_.at(Slot(id)) != nullptr; }

PageForm& QtShell::Make(PageId id) {
  std::unique_ptr<QtPage>& page = pages_.at(Slot(id));
  if (!page) page = std::make_unique<QtPage>(id);
  return page->Form();
}

void QtShell::Show(PageId to, std::optional<PageId> from) {
  if (from) {
    if (QtPage* left = ExistingPage(*from)) left->hide();
  }
  QtPage* page = ExistingPage(to);
  // Show makes no page itself, so Make has to come first.
  if (page == nullptr) return;
  page->show();
  page->activateWindow();
}

QtPage* QtShell::ExistingPage(PageId id) const { return pages_.at(Slot(id)).get(); }

void QtShell::DestroyPages() {
  // Emptied slots let a later Make build afresh; form references it returned earlier end here.
  for (std::unique_ptr<QtPage>& page : pages_) page.reset();
}
