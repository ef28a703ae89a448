// Keeps the Qt pages for the whole run and shows one at a time.
#include "qt_shell.h"

#include "page_form.h"

QtShell::~QtShell() { DestroyPages(); }

bool QtShell::Exists(PageId id) const { return pages_.at(PageSlot(id)) != nullptr; }

PageForm* QtShell::FormOf(PageId id) const {
  QtPage* page = ExistingPage(id);
  return page != nullptr ? &page->Form() : nullptr;
}

PageForm& QtShell::Make(PageId id) {
  std::unique_ptr<QtPage>& page = pages_.at(PageSlot(id));
  if (!page) page = std::make_unique<QtPage>(id, catalogue_);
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

QtPage* QtShell::ExistingPage(PageId id) const { return pages_.at(PageSlot(id)).get(); }

void QtShell::DestroyPages() {
  // Emptied slots let a later Make build afresh; form references it returned earlier end here.
  for (std::unique_ptr<QtPage>& page : pages_) page.reset();
}
