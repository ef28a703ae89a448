// Makes a page's window and controls from its description, lays them out at the window's dpi and
// passes clicks, drops and close requests on.
#include "page_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "dpi_units.h"
#include "page_events.h"
#include "page_fonts.h"
#include "pictures.h"

namespace {

// A caption bar without WS_SYSMENU has no system menu and no minimise, maximise or close button.
constexpr DWORD kPageStyle = WS_CAPTION | WS_CLIPCHILDREN;
constexpr DWORD kPageExStyle = WS_EX_CONTROLPARENT;
constexpr int kFirstControlId = 100;

struct WindowKind {
  const wchar_t* className;
  DWORD style;
  DWORD exStyle;
};

WindowKind KindOf(const NativeControl& control) {
  // Labels and pictures lie under the buttons drawn over them, so they must not paint over their siblings.
  constexpr DWORD kBelow = WS_CLIPSIBLINGS;
  switch (control.kind) {
    case NativeKind::Label:
      return {L"STATIC", kBelow | SS_NOPREFIX | (control.centred ? SS_CENTER : SS_LEFT), 0};
    case NativeKind::Button:
      return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
    case NativeKind::TextBox: {
      DWORD style = ES_MULTILINE | ES_NOHIDESEL | WS_TABSTOP;
      if (control.scrollBars) style |= WS_VSCROLL | WS_HSCROLL | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN;
      if (control.locked) style |= ES_READONLY;
      return {L"EDIT", style, WS_EX_CLIENTEDGE};
    }
    case NativeKind::ListBox:
      // The page fills it in its own order, so no LBS_SORT; the exact height, not a whole number of rows.
      return {L"LISTBOX", LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE | WS_EX_ACCEPTFILES};
    case NativeKind::OptionButton:
      return {L"BUTTON", static_cast<DWORD>(BS_AUTORADIOBUTTON | WS_TABSTOP) | (control.groupStart ? DWORD{WS_GROUP} : 0), 0};
    case NativeKind::Line:
      return {L"STATIC", kBelow | SS_BLACKRECT, 0};
    case NativeKind::Picture:
      return {L"STATIC", kBelow | SS_BITMAP, 0};
  }
  return {L"STATIC", kBelow, 0};
}

RECT PixelRect(const NativeControl& control, UINT dpi) {
  const int left = TwipsToPixelsAt(control.left, dpi);
  const int top = TwipsToPixelsAt(control.top, dpi);
  if (control.kind == NativeKind::Line) {
    // A line one pixel wide, its end point included.
    return {left, top, left + std::max(TwipsToPixelsAt(control.width, dpi), 0) + 1,
            top + std::max(TwipsToPixelsAt(control.height, dpi), 0) + 1};
  }
  return {left, top, left + TwipsToPixelsAt(control.width, dpi), top + TwipsToPixelsAt(control.height, dpi)};
}

bool Focusable(const NativeControl& control) { return control.tabIndex >= 0; }

}  // namespace

const wchar_t* PageWindow::ClassName() { return L"HakobingerPage"; }

PageWindow::PageWindow(HINSTANCE module, PageWindowSpec spec, PageFonts& fonts, PageEvents& events)
    : module_(module), spec_(std::move(spec)), fonts_(fonts), events_(events) {
  static const ATOM registered = [module] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &PageWindow::Procedure;
    windowClass.hInstance = module;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = ClassName();
    return RegisterClassExW(&windowClass);
  }();
  (void)registered;

  const SIZE outer = OuterSizeForClient(TwipsToPixelsAt(spec_.clientWidthTwips, kDefaultDpi),
                                        TwipsToPixelsAt(spec_.clientHeightTwips, kDefaultDpi), kPageStyle,
                                        kPageExStyle, kDefaultDpi);
  window_ = CreateWindowExW(kPageExStyle, ClassName(), spec_.title.c_str(), kPageStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                            outer.cx, outer.cy, nullptr, nullptr, module_, this);
  if (window_ == nullptr) return;
  dpi_ = WindowDpi(window_);
  MakeControls();
  Layout();
}

PageWindow::~PageWindow() {
  if (window_ != nullptr) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  for (HBITMAP picture : pictures_) DeleteObject(picture);
}

void PageWindow::MakeControls() {
  // Creation order is the order of the z-axis and of Tab: the controls that take the focus first, in
  // focus order, then labels, lines and pictures beneath them.
  std::vector<const NativeControl*> order;
  for (const NativeControl& control : spec_.controls) order.push_back(&control);
  std::stable_sort(order.begin(), order.end(), [](const NativeControl* a, const NativeControl* b) {
    if (Focusable(*a) != Focusable(*b)) return Focusable(*a);
    return Focusable(*a) && a->tabIndex < b->tabIndex;
  });

  int id = kFirstControlId;
  bool afterGroup = false;
  for (const NativeControl* control : order) {
    WindowKind kind = KindOf(*control);
    // The control after an option group starts a group of its own, so the options end there.
    if (afterGroup && control->kind != NativeKind::OptionButton && Focusable(*control)) kind.style |= WS_GROUP;
    afterGroup = control->kind == NativeKind::OptionButton;
    const std::wstring& text = control->kind == NativeKind::Picture ? std::wstring() : control->text;
    HWND made = CreateWindowExW(kind.exStyle, kind.className, text.c_str(), WS_CHILD | WS_VISIBLE | kind.style, 0, 0,
                                0, 0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), module_, nullptr);
    if (made != nullptr && !control->enabled) EnableWindow(made, FALSE);
    if (made != nullptr && control->kind == NativeKind::ListBox) {
      DragAcceptFiles(made, TRUE);
      SetWindowSubclass(made, &PageWindow::ListProcedure, 1, reinterpret_cast<DWORD_PTR>(this));
    }
    if (made != nullptr && control->kind == NativeKind::TextBox) {
      // The template box takes what the user pastes, beyond the edit control's 32 K default.
      SendMessageW(made, EM_SETLIMITTEXT, 0, 0);
    }
    controls_.push_back({*control, made, id});
    ++id;
  }
}

void PageWindow::Layout() {
  for (HBITMAP picture : pictures_) DeleteObject(picture);
  pictures_.clear();
  for (const Made& made : controls_) {
    if (made.window == nullptr) continue;
    const RECT rect = PixelRect(made.spec, dpi_);
    MoveWindow(made.window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
    SendMessageW(made.window, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.Get(made.spec.points, made.spec.bold, dpi_)),
                 FALSE);
    if (made.spec.kind == NativeKind::Picture) {
      HBITMAP picture = LoadPicture(module_, made.spec.picture, rect.right - rect.left, rect.bottom - rect.top);
      if (picture != nullptr) {
        pictures_.push_back(picture);
        SendMessageW(made.window, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
      }
    }
  }
  const SIZE outer = OuterSizeForClient(TwipsToPixelsAt(spec_.clientWidthTwips, dpi_),
                                        TwipsToPixelsAt(spec_.clientHeightTwips, dpi_), kPageStyle, kPageExStyle, dpi_);
  SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(window_, nullptr, TRUE);
}

HWND PageWindow::Control(std::string_view name) const {
  for (const Made& made : controls_)
    if (made.spec.name == name) return made.window;
  return nullptr;
}

const NativeControl* PageWindow::Spec(std::string_view name) const {
  for (const Made& made : controls_)
    if (made.spec.name == name) return &made.spec;
  return nullptr;
}

const PageWindow::Made* PageWindow::ById(int id) const {
  for (const Made& made : controls_)
    if (made.id == id) return &made;
  return nullptr;
}

const PageWindow::Made* PageWindow::ByWindow(HWND window) const {
  for (const Made& made : controls_)
    if (made.window == window) return &made;
  return nullptr;
}

void PageWindow::Show() {
  ShowWindow(window_, SW_SHOW);
  SetForegroundWindow(window_);
  SetActiveWindow(window_);
  if (!shownBefore_) {
    shownBefore_ = true;
    for (const Made& made : controls_) {
      if (Focusable(made.spec) && IsWindowEnabled(made.window)) {
        lastFocus_ = made.window;
        break;
      }
    }
  }
  if (lastFocus_ != nullptr) SetFocus(lastFocus_);
}

void PageWindow::Hide() { ShowWindow(window_, SW_HIDE); }

LRESULT CALLBACK PageWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* created = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* page = static_cast<PageWindow*>(created->lpCreateParams);
    page->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(page));
  }
  auto* page = reinterpret_cast<PageWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (page == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return page->Handle(message, wParam, lParam);
}

LRESULT PageWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) {
        const Made* made = ById(LOWORD(wParam));
        // Choosing an option does nothing by itself; only push buttons act.
        if (made != nullptr && made->spec.kind == NativeKind::Button) events_.Clicked(made->spec.name);
        return 0;
      }
      break;
    case WM_CTLCOLORSTATIC: {
      const Made* made = ByWindow(reinterpret_cast<HWND>(lParam));
      if (made != nullptr && made->spec.kind == NativeKind::Label && made->spec.color) {
        auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, *made->spec.color);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
      }
      break;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus)) lastFocus_ = focus;
      } else if (lastFocus_ != nullptr) {
        SetFocus(lastFocus_);
      }
      return 0;
    case WM_DPICHANGED: {
      dpi_ = HIWORD(wParam);
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      Layout();
      return 0;
    }
    case WM_CLOSE:
      events_.CloseRequested();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK PageWindow::ListProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR data) {
  if (message == WM_DROPFILES) {
    auto* page = reinterpret_cast<PageWindow*>(data);
    auto drop = reinterpret_cast<HDROP>(wParam);
    const Made* made = page->ByWindow(window);
    if (made != nullptr) page->events_.FilesDropped(made->spec.name, drop);
    DragFinish(drop);
    return 0;
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(window, &PageWindow::ListProcedure, 1);
  return DefSubclassProc(window, message, wParam, lParam);
}
