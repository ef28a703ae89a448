// Makes a page's window and controls from its table, lays them out at the window's dpi and passes
// clicks, drops, the Delete key on a list and close requests on.
#include "page_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "dpi_units.h"
#include "page_events.h"
#include "page_fonts.h"
#include "page_table.h"
#include "pictures.h"
#include "resource_ids.h"
#include "windows_text.h"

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

// A centred label of one line: the static control has no centred style that does not wrap, so the
// page draws it, cut at both ends when the text is wider than the label, never on a second line.
bool DrawnByPage(const Control& control) {
  return control.kind == ControlKind::Label && control.Has(kCentred) && control.Has(kSingleLine);
}

DWORD LabelStyle(const Control& control) {
  if (DrawnByPage(control)) return SS_OWNERDRAW;
  if (control.Has(kCentred)) return SS_CENTER;
  // A one-line label cuts a longer text rather than wrapping it below its bottom edge.
  return control.Has(kSingleLine) ? SS_LEFTNOWORDWRAP : SS_LEFT;
}

WindowKind KindOf(const Control& control) {
  // Labels, lines and pictures lie under the buttons drawn over them and must not paint over those.
  constexpr DWORD kBelow = WS_CLIPSIBLINGS;
  switch (control.kind) {
    case ControlKind::Label:
      return {L"STATIC", kBelow | SS_NOPREFIX | LabelStyle(control), 0};
    case ControlKind::CommandButton:
      return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
    case ControlKind::TextBox: {
      // No box wraps its lines: a line longer than the box scrolls along with the caret, so a locked
      // address stays on its one visible line.
      DWORD style = WS_TABSTOP | ES_AUTOHSCROLL;
      if (control.Has(kMultiLine)) style |= ES_MULTILINE;
      if (control.Has(kScrollBars)) style |= WS_VSCROLL | WS_HSCROLL | ES_AUTOVSCROLL | ES_WANTRETURN;
      if (control.Has(kNoHideSelection)) style |= ES_NOHIDESEL;
      if (control.Has(kLocked)) style |= ES_READONLY;
      return {L"EDIT", style, WS_EX_CLIENTEDGE};
    }
    case ControlKind::ListBox:
      // The page fills it in its own order, so no LBS_SORT; the table's height, not a whole number of rows.
      // Shift and Ctrl choose several names, for the Delete key to take out at once.
      return {L"LISTBOX", LBS_NOINTEGRALHEIGHT | LBS_NOTIFY | LBS_EXTENDEDSEL | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP,
              WS_EX_CLIENTEDGE};
    case ControlKind::OptionButton:
      return {L"BUTTON", static_cast<DWORD>(BS_AUTORADIOBUTTON | WS_TABSTOP) | (control.Has(kGroup) ? DWORD{WS_GROUP} : 0),
              0};
    case ControlKind::Line:
      return {L"STATIC", kBelow | SS_BLACKRECT, 0};
    case ControlKind::Image:
      return {L"STATIC", kBelow | SS_BITMAP, 0};
    case ControlKind::ProgressBar:
      return {PROGRESS_CLASSW, kBelow, 0};
  }
  return {L"STATIC", kBelow, 0};
}

RECT PixelRect(const Control& control, UINT dpi) {
  const int dots = static_cast<int>(dpi);
  if (control.kind == ControlKind::Line) {
    // One pixel wide, both end points included.
    const int left = TwipsToPixels(std::min(control.from.x, control.to.x), dots);
    const int top = TwipsToPixels(std::min(control.from.y, control.to.y), dots);
    const int right = TwipsToPixels(std::max(control.from.x, control.to.x), dots);
    const int bottom = TwipsToPixels(std::max(control.from.y, control.to.y), dots);
    return {left, top, right + 1, bottom + 1};
  }
  const int left = TwipsToPixels(control.rect.left, dots);
  const int top = TwipsToPixels(control.rect.top, dots);
  return {left, top, left + TwipsToPixels(control.rect.width, dots), top + TwipsToPixels(control.rect.height, dots)};
}

bool Focusable(const Control& control) { return control.tabIndex >= 0; }

// Controls higher on the z-axis come first: those that stand over others, then the focus order.
int Layer(const Control& control) {
  if (Focusable(control)) return 0;
  return control.Has(kOnTop) ? 0 : 1;
}

}  // namespace

const wchar_t* PageWindow::ClassName() { return L"HakobingerPage"; }

PageWindow::PageWindow(HINSTANCE module, const PageTable& table, PageFonts& fonts, PageEvents& events)
    : module_(module), title_(WideFromUtf8(table.WindowTitle())), table_(table), fonts_(fonts), events_(events) {
  static const ATOM registered = [module] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &PageWindow::Procedure;
    windowClass.hInstance = module;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The task bar and Alt+Tab show the program's icon; a caption without system menu shows none.
    windowClass.hIcon = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(HAKOBINGER_PROGRAM_ICON), IMAGE_ICON, 0, 0,
                                                      LR_DEFAULTSIZE | LR_SHARED));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(HAKOBINGER_PROGRAM_ICON), IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                                        LR_SHARED));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = ClassName();
    return RegisterClassExW(&windowClass);
  }();
  (void)registered;

  // Made at 96 dpi first; the window's own dpi is known only once it exists.
  const SIZE outer = OuterSizeForClient(TwipsToPixels(table_.widthTwips, kDefaultDpi),
                                        TwipsToPixels(table_.heightTwips, kDefaultDpi), kPageStyle, kPageExStyle,
                                        kDefaultDpi);
  window_ = CreateWindowExW(kPageExStyle, ClassName(), title_.c_str(), kPageStyle, CW_USEDEFAULT, CW_USEDEFAULT,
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
  std::vector<const Control*> order;
  for (const Control& control : table_.controls) order.push_back(&control);
  std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
    if (Layer(*a) != Layer(*b)) return Layer(*a) < Layer(*b);
    return Focusable(*a) && Focusable(*b) && a->tabIndex < b->tabIndex;
  });

  int id = kFirstControlId;
  bool afterGroup = false;
  for (const Control* control : order) {
    WindowKind kind = KindOf(*control);
    // The control after an option group starts a group of its own, so that the options end there.
    if (afterGroup && control->kind != ControlKind::OptionButton && Focusable(*control)) kind.style |= WS_GROUP;
    if (Focusable(*control)) afterGroup = control->kind == ControlKind::OptionButton;
    const bool hasText = control->kind != ControlKind::Image && control->kind != ControlKind::Line &&
                         control->kind != ControlKind::ProgressBar;
    const std::wstring text = hasText ? WideFromUtf8(control->caption) : std::wstring();
    HWND made = CreateWindowExW(kind.exStyle, kind.className, text.c_str(), WS_CHILD | WS_VISIBLE | kind.style, 0, 0,
                                0, 0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), module_, nullptr);
    if (made != nullptr) {
      if (!control->enabledAtStart) EnableWindow(made, FALSE);
      if (control->kind == ControlKind::ListBox && control->Has(kAcceptsFiles)) {
        DragAcceptFiles(made, TRUE);
        SetWindowSubclass(made, &PageWindow::ListProcedure, 1, reinterpret_cast<DWORD_PTR>(this));
      }
      // A text box takes whatever the user pastes, beyond the edit control's 32 K default.
      if (control->kind == ControlKind::TextBox) SendMessageW(made, EM_SETLIMITTEXT, 0, 0);
    }
    controls_.push_back({control, made, id});
    ++id;
  }
}

void PageWindow::Layout() {
  for (HBITMAP picture : pictures_) DeleteObject(picture);
  pictures_.clear();
  for (const Made& made : controls_) {
    if (made.window == nullptr) continue;
    const RECT rect = PixelRect(*made.row, dpi_);
    MoveWindow(made.window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
    const FontSpec font = made.row->font.value_or(kPageDefaultFont);
    SendMessageW(made.window, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.Get(font, dpi_)), FALSE);
    if (made.row->kind == ControlKind::Image) {
      HBITMAP picture = LoadPicture(module_, made.row->picture, rect.right - rect.left, rect.bottom - rect.top,
                                    made.row->Has(kStretch), dpi_);
      if (picture != nullptr) {
        pictures_.push_back(picture);
        SendMessageW(made.window, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
      }
    }
  }
  const int width = TwipsToPixels(table_.widthTwips, static_cast<int>(dpi_));
  const int height = TwipsToPixels(table_.heightTwips, static_cast<int>(dpi_));
  SIZE outer = OuterSizeForClient(width, height, kPageStyle, kPageExStyle, dpi_);
  SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The frame the system really draws decides: the client area must come out at the table's size.
  RECT client{};
  GetClientRect(window_, &client);
  if (client.right != width || client.bottom != height) {
    outer.cx += width - client.right;
    outer.cy += height - client.bottom;
    SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  InvalidateRect(window_, nullptr, TRUE);
}

HWND PageWindow::ControlWindow(std::string_view name, int index) const {
  for (const Made& made : controls_)
    if (made.row->name == name && made.row->index == index) return made.window;
  return nullptr;
}

std::vector<HWND> PageWindow::ControlWindows(std::string_view name) const {
  std::vector<const Made*> found;
  for (const Made& made : controls_)
    if (made.row->name == name) found.push_back(&made);
  std::sort(found.begin(), found.end(), [](const Made* a, const Made* b) { return a->row->index < b->row->index; });
  std::vector<HWND> windows;
  for (const Made* made : found) windows.push_back(made->window);
  return windows;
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

void PageWindow::DrawLabel(const Made& made, const DRAWITEMSTRUCT& item) const {
  HDC dc = item.hDC;
  RECT area = item.rcItem;
  FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  const int length = GetWindowTextLengthW(made.window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(made.window, text.data(), length + 1)));
  const HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(made.window, WM_GETFONT, 0, 0));
  const HGDIOBJ previous = SelectObject(dc, font);
  // The colours come as a static control's do: WM_CTLCOLORSTATIC to the page.
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  SendMessageW(window_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(made.window));
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, previous);
}

void PageWindow::Show() {
  ShowWindow(window_, SW_SHOW);
  SetForegroundWindow(window_);
  SetActiveWindow(window_);
  if (!shownBefore_) {
    shownBefore_ = true;
    // The enabled control with the lowest tab index; controls_ holds the focusable ones in that order.
    for (const Made& made : controls_) {
      if (Focusable(*made.row) && IsWindowEnabled(made.window)) {
        lastFocus_ = made.window;
        break;
      }
    }
  }
  if (lastFocus_ != nullptr && IsWindowEnabled(lastFocus_)) SetFocus(lastFocus_);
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
        const bool button = made != nullptr && (made->row->kind == ControlKind::CommandButton ||
                                                made->row->kind == ControlKind::OptionButton);
        if (button) events_.Clicked(made->row->name, made->row->index);
        return 0;
      }
      break;
    case WM_CTLCOLORSTATIC: {
      const Made* made = ByWindow(reinterpret_cast<HWND>(lParam));
      // Read-only text boxes come here too; only coloured labels take a colour of their own.
      if (made != nullptr && made->row->kind == ControlKind::Label && made->row->color) {
        auto dc = reinterpret_cast<HDC>(wParam);
        const Rgb color = *made->row->color;
        SetTextColor(dc, RGB(color.red, color.green, color.blue));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
      }
      break;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const Made* made = ByWindow(item->hwndItem);
      if (item->CtlType != ODT_STATIC || made == nullptr) break;
      DrawLabel(*made, *item);
      return TRUE;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus)) lastFocus_ = focus;
      } else if (lastFocus_ != nullptr && IsWindowEnabled(lastFocus_)) {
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
    case WM_NEXTDLGCTL: {
      // What a multi-line box asks for on Tab, as it would of a dialog: the focus goes on, it types no tab.
      HWND next = LOWORD(lParam) != 0 ? reinterpret_cast<HWND>(wParam)
                                       : GetNextDlgTabItem(window_, GetFocus(), wParam != 0 ? TRUE : FALSE);
      if (next != nullptr) SetFocus(next);
      return 0;
    }
    case WM_TIMER:
      events_.Ticked();
      return 0;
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
    if (made != nullptr) page->events_.FilesDropped(made->row->name, drop);
    DragFinish(drop);
    return 0;
  }
  if (message == WM_KEYDOWN && wParam == VK_DELETE) {
    auto* page = reinterpret_cast<PageWindow*>(data);
    const Made* made = page->ByWindow(window);
    if (made != nullptr) page->events_.DeleteKeyPressed(made->row->name);
    return 0;
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(window, &PageWindow::ListProcedure, 1);
  return DefSubclassProc(window, message, wParam, lParam);
}
