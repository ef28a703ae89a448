// Reads and changes a page's Windows controls for its form, and hands the window's events to the form.
#include "win32_page.h"

#include <commctrl.h>

#include <algorithm>

#include "archive_page_list.h"
#include "hdrop_data.h"
#include "page_form.h"
#include "page_table.h"
#include "platform.h"
#include "windows_text.h"

Win32Page::Win32Page(HINSTANCE module, PageId id, PageFonts& fonts, PageCatalogue catalogue)
    : window_(module, catalogue.table(id), fonts, *this), form_(catalogue.make(id, *this)) {}

Win32Page::~Win32Page() = default;

void Win32Page::SetEnabled(std::string_view control, bool enabled) {
  for (HWND window : window_.ControlWindows(control)) EnableWindow(window, enabled ? TRUE : FALSE);
}

std::string Win32Page::Text(std::string_view control) const {
  HWND window = window_.ControlWindow(control);
  if (window == nullptr) return {};
  // An edit control keeps CR LF between lines, as the form expects.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return Utf8FromWide(text);
}

void Win32Page::SetText(std::string_view control, std::string_view text) {
  HWND window = window_.ControlWindow(control);
  if (window != nullptr) SetWindowTextW(window, WideFromUtf8(text).c_str());
}

std::vector<bool> Win32Page::OptionValues(std::string_view group) const {
  std::vector<bool> values;
  for (HWND window : window_.ControlWindows(group))
    values.push_back(SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED);
  return values;
}

void Win32Page::RefreshList(std::string_view control) {
  HWND list = window_.ControlWindow(control);
  const ArchivePageList* pages = form_ ? form_->ListOf(control) : nullptr;
  if (list == nullptr || pages == nullptr) return;
  // One redraw for the whole list, however many names it holds.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  SendMessageW(list, LB_INITSTORAGE, pages->Count(), static_cast<LPARAM>(pages->Count() * 16 * sizeof(wchar_t)));
  HDC dc = GetDC(list);
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
  LONG widest = 0;
  for (std::size_t index = 0; index < pages->Count(); ++index) {
    const std::wstring name = WideFromUtf8(pages->NameAt(index));
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SIZE size{};
    if (GetTextExtentPoint32W(dc, name.c_str(), static_cast<int>(name.size()), &size)) widest = std::max(widest, size.cx);
  }
  SelectObject(dc, previous);
  ReleaseDC(list, dc);
  // A name wider than the list scrolls into view rather than being cut.
  SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 4), 0);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

std::vector<std::size_t> Win32Page::SelectedRows(std::string_view control) const {
  std::vector<std::size_t> rows;
  HWND list = window_.ControlWindow(control);
  if (list == nullptr) return rows;
  const LRESULT count = SendMessageW(list, LB_GETSELCOUNT, 0, 0);
  if (count <= 0) return rows;
  std::vector<int> selected(static_cast<std::size_t>(count));
  const LRESULT got = SendMessageW(list, LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(selected.data()));
  for (LRESULT i = 0; i < got; ++i) rows.push_back(static_cast<std::size_t>(selected[static_cast<std::size_t>(i)]));
  std::sort(rows.begin(), rows.end());
  return rows;
}

void Win32Page::SetWaitCursor(bool shown) {
  // The handler holds the thread, so nothing resets the cursor until it is taken back here.
  if (shown) {
    cursorBeforeWait_ = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  } else {
    SetCursor(cursorBeforeWait_ != nullptr ? cursorBeforeWait_ : LoadCursorW(nullptr, IDC_ARROW));
    cursorBeforeWait_ = nullptr;
  }
}

void Win32Page::SetProgress(std::string_view control, std::uint64_t done, std::uint64_t total) {
  HWND bar = window_.ControlWindow(control);
  if (bar == nullptr) return;
  // The bar counts in int: large totals go in thousandths.
  const std::uint64_t shownTotal = total == 0 ? 1 : total;
  const std::uint64_t full = shownTotal > 1000000 ? 1000 : shownTotal;
  const std::uint64_t value = std::min(done, shownTotal) * full / shownTotal;
  SendMessageW(bar, PBM_SETRANGE32, 0, static_cast<LPARAM>(full));
  SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(value), 0);
}

namespace {
constexpr UINT_PTR kPageTimer = 1;
}  // namespace

void Win32Page::StartTimer(std::chrono::milliseconds interval) {
  SetTimer(window_.Handle(), kPageTimer, static_cast<UINT>(interval.count()), nullptr);
}

void Win32Page::StopTimer() { KillTimer(window_.Handle(), kPageTimer); }

void Win32Page::Ticked() {
  if (form_) form_->Tick();
}

void Win32Page::Clicked(std::string_view control, int index) {
  if (form_) form_->Click(control, index);
}

void Win32Page::FilesDropped(std::string_view control, HDROP drop) {
  if (form_) form_->DragDrop(control, HdropData(drop));
}

void Win32Page::DeleteKeyPressed(std::string_view control) {
  if (form_) form_->DeleteKey(control);
}

void Win32Page::CloseRequested() {
  // Alt+F4 or the task bar: the form ends the program as "終わりャー" does, so it never runs on with no page shown.
  if (form_) form_->CloseRequested();
}
