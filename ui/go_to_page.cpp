// The move between pages and the run's current shell.
#include "go_to_page.h"

#include <cstdlib>

#include "page_form.h"

namespace {
PageShell* current = nullptr;
}  // namespace

void SetCurrentShell(PageShell& shell) { current = &shell; }

PageShell& CurrentShell() {
  // A move with no shell set is a wiring fault of the program, never a user's doing.
  if (current == nullptr) std::abort();
  return *current;
}

void GoToPage(const PageForm* from, PageId to) {
  PageShell& shell = CurrentShell();
  if (!shell.Exists(to)) shell.Make(to).Load();
  std::optional<PageId> left;
  if (from != nullptr) left = from->Id();
  shell.Show(to, left);
}
