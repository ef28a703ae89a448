// Builds the shell for each test and reaches its controls through the Windows messages.
#include "page_test_support.h"

#include <shlobj.h>

#include <cstring>
#include <ostream>

#include "windows_text.h"

// Drives a real Win32Shell from tests. The fixture installs its recording platform and its shell
// as the current ones, and Find looks a control up through its page's frame. Input goes in as
// window messages, after which the queue is pumped so that posted follow-up work is done before a
// test looks. Results come back as UTF-8 text, list entries or boxes that tests can compare.
void PrintTo(const ClientBox& box, std::ostream* out) {
  *out << box.left << ", " << box.top << ", " << box.width << " x " << box.height;
}

Win32PagesTest::Win32PagesTest() : shell_(std::make_unique<Win32Shell>(GetModuleHandleW(nullptr))) {
  SetCurrentPlatform(platform_);
  SetCurrentShell(*shell_);
}

Win32PagesTest::~Win32PagesTest() {
  // The pages go while platform_ and shell_ still exist; pumping then clears what their
  // destruction posted, so that the next test does not receive it.
  shell_->DestroyPages();
  Pump();
}

Win32Page& Win32PagesTest::Page(PageId id) {
  Win32Page* page = shell_->Existing(id);
  if (page == nullptr) {
    // The test is marked as failed, but the page is still made, because a reference has to be
    // returned.
    ADD_FAILURE() << "page " << static_cast<int>(id) << " was never made";
    shell_->Make(id);
    page = shell_->Existing(id);
  }
  return *page;
}

HWND Win32PagesTest::Find(PageId id, std::string_view name, int index) {
  HWND control = Page(id).Frame().ControlWindow(name, index);
  // An EXPECT, since the ASSERT macros cannot be used in a function that returns a value; callers
  // may therefore get null.
  EXPECT_NE(control, nullptr) << name;
  return control;
}

void Win32PagesTest::Click(PageId id, std::string_view name, int index) {
  HWND button = Find(id, name, index);
  // SendMessageW returns only after the button has handled the click; Pump then runs whatever that
  // handling posted.
  if (button != nullptr) SendMessageW(button, BM_CLICK, 0, 0);
  Pump();
}

void PumpMessages() {
  MSG message;
  // PeekMessageW returns at once on an empty queue, where GetMessageW would wait and hang the
  // test.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void PressKey(HWND focus, WPARAM key) {
  for (UINT message : {WM_KEYDOWN, WM_KEYUP}) {
    MSG event{focus, message, key, 1, static_cast<DWORD>(GetMessageTime()), {}};
    // The event goes straight to the dispatcher without passing through the queue, so keys that
    // the dispatcher handles itself are tested too.
    DispatchPageMessage(event);
  }
  PumpMessages();
}

std::vector<std::string> Win32PagesTest::VisiblePages() const {
  std::vector<std::string> titles;
  for (PageId id : kAllPages) {
    Win32Page* page = shell_->Existing(id);
    if (page != nullptr && IsWindowVisible(page->Frame().Handle())) titles.push_back(WindowText(page->Frame().Handle()));
  }
  return titles;
}

std::vector<std::string> Win32PagesTest::ListEntries(HWND list) {
  std::vector<std::string> entries;
  const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  for (LRESULT index = 0; index < count; ++index) {
    // LB_GETTEXTLEN leaves out the closing null, hence one more. For the entry 12\0, written with
    // a backslash, the buffer has 5 characters and is cut back to the 4 that LB_GETTEXT reports.
    std::wstring entry(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, index, 0)) + 1, L'\0');
    entry.resize(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(entry.data()))));
    entries.push_back(Utf8FromWide(entry));
  }
  return entries;
}

std::string LastMessage(const RecordingPlatform& platform) {
  // Goes from the newest call backwards, so the first match is the latest message.
  for (auto call = platform.Calls().rbegin(); call != platform.Calls().rend(); ++call) {
    if (call->operation == "ShowMessage") return call->argument;
  }
  return {};
}

std::string WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return Utf8FromWide(text);
}

ClientBox BoxInParent(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  // The rectangle is passed as two points, its corners, which are moved together from screen to
  // parent coordinates.
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

HDROP MakeFileDrop(const std::vector<std::wstring>& paths) {
  // Each name takes its length and a null. Paths of 3 and 5 characters need 1 + 4 + 6 = 11
  // characters.
  std::size_t characters = 1;  // the empty name that ends the list
  for (const std::wstring& path : paths) characters += path.size() + 1;
  const std::size_t bytes = sizeof(DROPFILES) + characters * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GHND, bytes);
  if (memory == nullptr) return nullptr;
  auto* block = static_cast<DROPFILES*>(GlobalLock(memory));
  // pFiles is the distance in bytes from the start of the block to the first name, and fWide says
  // that the names are UTF-16.
  block->pFiles = sizeof(DROPFILES);
  block->pt = {20, 20};
  block->fNC = FALSE;
  block->fWide = TRUE;
  auto* names = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(block) + sizeof(DROPFILES));
  for (const std::wstring& path : paths) {
    std::memcpy(names, path.c_str(), (path.size() + 1) * sizeof(wchar_t));
    names += path.size() + 1;
  }
  *names = L'\0';
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

void DropFiles(HWND target, const std::vector<std::wstring>& paths) {
  HDROP drop = MakeFileDrop(paths);
  ASSERT_NE(drop, nullptr);
  SendMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
  PumpMessages();
}
