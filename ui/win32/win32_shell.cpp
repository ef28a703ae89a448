// Keeps the Windows pages for the run and moves between them.
#include "win32_shell.h"

#include "page_form.h"
#include "win32_page.h"

Win32Shell::Win32Shell(HINSTANCE module, PageCatalogue catalogue) : module_(module), catalogue_(catalogue) {}

Win32Shell::~Win32Shell() { DestroyPages(); }

bool Win32Shell::Exists(PageId id) const { return pages_.at(PageSlot(id)) != nullptr; }

PageForm* Win32Shell::FormOf(PageId id) const {
  Win32Page* page = Existing(id);
  return page != nullptr ? &page->Form() : nullptr;
}

PageForm& Win32Shell::Make(PageId id) {
  std::unique_ptr<Win32Page>& page = pages_.at(PageSlot(id));
  if (!page) page = std::make_unique<Win32Page>(module_, id, fonts_, catalogue_);
  return page->Form();
}

void Win32Shell::Show(PageId to, std::optional<PageId> from) {
  Win32Page* target = Existing(to);
  if (target == nullptr) return;
  target->Frame().Show();
  // Without the second test, showing the current page again would hide it.
  if (from && *from != to) {
    if (Win32Page* left = Existing(*from)) left->Frame().Hide();
  }
}

Win32Page* Win32Shell::Existing(PageId id) const { return pages_.at(PageSlot(id)).get(); }

HWND Win32Shell::VisibleWindow() const {
  for (const std::unique_ptr<Win32Page>& page : pages_) {
    if (page && IsWindowVisible(page->Frame().Handle())) return page->Frame().Handle();
  }
  return nullptr;
}

void Win32Shell::DestroyPages() {
  for (std::unique_ptr<Win32Page>& page : pages_) page.reset();
}

void DispatchPageMessage(MSG& message) {
  HWND page = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  // A true result means the message has been fully handled, so dispatching it again would process
  // it twice.
  if (page != nullptr && IsDialogMessageW(page, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

int RunMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchPageMessage(message);
  // WM_QUIT ends the loop and carries the exit code in wParam.
  return static_cast<int>(message.wParam);
}
