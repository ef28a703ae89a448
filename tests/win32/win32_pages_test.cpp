// Every Windows page against the expected layout (tests/pages/page_layout.txt: the window's title and
// size, each control's kind, place, text and font) and its table (colour, flags, state), the focus
// order, and the first focus.
#include <windows.h>

#include <algorithm>
#include <cmath>

#include "expected_layout.h"
#include "export_template.h"
#include "page_table.h"
#include "page_test_support.h"
#include "windows_text.h"

namespace {

// Names longer than 63 characters are cut. If the call fails, the zeroed buffer gives an empty
// string, which equals no result of ExpectedClass.
std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// The window class that a kind of the layout's rows becomes.
std::wstring ExpectedClass(const std::string& kind) {
  if (kind == "button" || kind == "option") return L"Button";
  if (kind == "textbox") return L"Edit";
  if (kind == "listbox") return L"ListBox";
  if (kind == "label" || kind == "line" || kind == "image") return L"Static";
  // Equals none of the classes named above, so a layout row of an unknown kind fails the class
  // comparison instead of passing unnoticed.
  return L"?";
}

// The box a layout row should occupy at the given DPI, in the form BoxInParent reports. Outside
// the line case, place and size are each converted from twips on their own, so rounding is per
// value, not per edge.
ClientBox ExpectedBox(const ListedControl& row, int dpi) {
  const TwipsRect& r = row.rect;
  if (row.kind == "line") {
    // From one end point to the other, one pixel wide, both end points drawn.
    const int left = TwipsToPixels(std::min(r.left, r.left + r.width), dpi);
    // A line's width or height may be negative when it is drawn right to left or upwards: left 300
    // with width -100 has its ends at 200 and 300, and the smaller one is the box's corner.
    const int top = TwipsToPixels(std::min(r.top, r.top + r.height), dpi);
    // The ends are converted before subtracting, and 1 is added to count both end pixels. A
    // vertical line has width 0, so its ends fall on the same pixel and the box is 1 wide.
    return {left, top, TwipsToPixels(std::max(r.left, r.left + r.width), dpi) - left + 1,
            TwipsToPixels(std::max(r.top, r.top + r.height), dpi) - top + 1};
  }
  return {TwipsToPixels(r.left, dpi), TwipsToPixels(r.top, dpi), TwipsToPixels(r.width, dpi), TwipsToPixels(r.height, dpi)};
}

LONG Style(HWND window) { return GetWindowLongW(window, GWL_STYLE); }

// The text colour the page gives a static control (or a label it draws itself) before it paints.
COLORREF TextColourOf(HWND page, HWND control) {
  // A memory DC is enough: the page only sets attributes on it, and nothing is painted on the
  // screen.
  HDC dc = CreateCompatibleDC(nullptr);
  // A marker colour, so that a handler that sets nothing is noticed: the reading would then be (1,
  // 2, 3) and not the colour the caller expects.
  SetTextColor(dc, RGB(1, 2, 3));
  // SendMessageW returns only after the page has handled the message, so the colour can be read
  // straight away. The brush it returns is not looked at.
  SendMessageW(page, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
  const COLORREF colour = GetTextColor(dc);
  DeleteDC(dc);
  return colour;
}

// Each TEST_P below runs once for every PageId in kAllPages, with a shell of its own from the
// fixture.
class PageLayoutTest : public Win32PagesTest, public testing::WithParamInterface<PageId> {};

TEST_P(PageLayoutTest, TheWindowIsACaptionWithNoControlBoxAndTheListedClientSize) {
  const ListedControl listed = ExpectedPage(PageTableOf(GetParam()).name);
  // Stops here when the row is not a page's, before its text is dereferenced.
  ASSERT_EQ(listed.kind, "page");
  shell_->Make(GetParam());
  HWND page = PageWindow(GetParam());
  EXPECT_EQ(WindowText(page), *listed.text);
  const LONG style = Style(page);
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME. Comparing with the whole mask keeps a
  // window with a mere border from passing.
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_EQ(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0) << "no control box, fixed size";
  EXPECT_EQ(GetWindow(page, GW_OWNER), nullptr);
  EXPECT_NE(GetClassLongPtrW(page, GCLP_HICON), 0u) << "the program's icon on the task bar";
  EXPECT_FALSE(IsWindowVisible(page)) << "made, not yet shown";

  const int dpi = static_cast<int>(GetDpiForWindow(page));
  EXPECT_EQ(dpi, 96) << "Wine under Xvfb; the sizes below follow whatever it is";
  RECT client{};
  GetClientRect(page, &client);
  // A client rectangle starts at 0, 0, so right and bottom are its width and height.
  EXPECT_EQ(client.right, TwipsToPixels(listed.rect.width, dpi));
  EXPECT_EQ(client.bottom, TwipsToPixels(listed.rect.height, dpi));
}

TEST_P(PageLayoutTest, EveryControlHasItsKindPlaceTextFontAndState) {
  const PageTable& table = PageTableOf(GetParam());
  shell_->Make(GetParam());
  HWND page = PageWindow(GetParam());
  const int dpi = static_cast<int>(GetDpiForWindow(page));
  const std::vector<ListedControl> rows = ExpectedControls(table.name);
  // The loop below proves that each listed row has a control in the table; the equal count catches
  // the other direction, a control in the table that no row lists.
  EXPECT_EQ(rows.size(), table.controls.size()) << "a control that the layout does not list";
  for (const ListedControl& row : rows) {
    SCOPED_TRACE(row.name + " " + std::to_string(row.index));
    const Control* found = table.Find(row.name, row.index);
    ASSERT_NE(found, nullptr) << "listed, not in the table";
    const Control& control = *found;
    HWND window = Find(GetParam(), row.name, row.index);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetParent(window), page);
    EXPECT_EQ(ClassOf(window), ExpectedClass(row.kind));
    EXPECT_EQ(BoxInParent(window), ExpectedBox(row, dpi));
    EXPECT_EQ(IsWindowEnabled(window) != FALSE, control.enabledAtStart);
    const bool hasText = control.kind != ControlKind::Line && control.kind != ControlKind::Image;
    if (hasText) {
      // Text boxes are not listed: their text is the table's (the template box has a test of its own).
      EXPECT_EQ(WindowText(window), row.text.value_or(control.caption));
    }

    LOGFONTW font{};
    if (hasText) {
      // A control that was never given a font answers WM_GETFONT with null, and GetObjectW then
      // returns 0. The test stops there rather than compare a zeroed LOGFONTW.
      ASSERT_NE(GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof(font), &font), 0);
    }
    const FontSpec expected = row.font;
    if (hasText) {
      EXPECT_EQ(Utf8FromWide(font.lfFaceName), expected.face);
      EXPECT_EQ(expected.face, "ＭＳ Ｐゴシック");
      EXPECT_EQ(font.lfCharSet, kPageFontCharset);
      // A negative lfHeight asks for a character height, without the internal leading. For
      // example, 9 pt at 96 DPI is 9 * 96 / 72 = 12, so -12.
      EXPECT_EQ(font.lfHeight, -std::lround(expected.points * dpi / 72.0)) << expected.points << " pt";
      EXPECT_EQ(font.lfWeight, expected.bold ? FW_BOLD : FW_NORMAL);
    }

    if (control.kind == ControlKind::Label) {
      const COLORREF system = GetSysColor(COLOR_WINDOWTEXT);
      const COLORREF colour = control.color ? RGB(control.color->red, control.color->green, control.color->blue) : system;
      EXPECT_EQ(TextColourOf(page, window), colour) << "a colour of its own only when the table gives one";
    }
    const LONG style = Style(window);
    // A negative tabIndex marks a control that Tab passes over.
    EXPECT_EQ((style & WS_TABSTOP) != 0, control.tabIndex >= 0);
    switch (control.kind) {
      case ControlKind::TextBox:
        EXPECT_EQ((style & ES_READONLY) != 0, control.Has(kLocked));
        EXPECT_EQ((style & ES_MULTILINE) != 0, control.Has(kMultiLine));
        // Both bars must be present to count; a box with only one is treated as having none.
        EXPECT_EQ((style & (WS_HSCROLL | WS_VSCROLL)) == (WS_HSCROLL | WS_VSCROLL), control.Has(kScrollBars));
        EXPECT_NE(style & ES_AUTOHSCROLL, 0) << "no box wraps its lines";
        EXPECT_EQ((style & ES_NOHIDESEL) != 0, control.Has(kNoHideSelection));
        break;
      case ControlKind::ListBox:
        EXPECT_EQ(style & LBS_SORT, 0) << "the page's own order, not the list box's";
        EXPECT_NE(style & LBS_NOINTEGRALHEIGHT, 0);
        // Accepting drops is an extended style, so it is read from GWL_EXSTYLE and not from the
        // style above.
        EXPECT_EQ((GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0, control.Has(kAcceptsFiles));
        break;
      case ControlKind::OptionButton:
        // The button type is a number in the low bits, not a set of flags, so it is masked out and
        // compared as a whole.
        EXPECT_EQ(style & BS_TYPEMASK, BS_AUTORADIOBUTTON);
        // WS_GROUP starts a new group. Automatic radio buttons clear one another only within their
        // group, so a misplaced flag would join or split the choices.
        EXPECT_EQ((style & WS_GROUP) != 0, control.Has(kGroup));
        EXPECT_EQ(SendMessageW(window, BM_GETCHECK, 0, 0), BST_UNCHECKED);
        break;
      case ControlKind::Image: {
        auto bitmap = reinterpret_cast<HBITMAP>(SendMessageW(window, STM_GETIMAGE, IMAGE_BITMAP, 0));
        BITMAP picture{};
        ASSERT_NE(GetObjectW(bitmap, sizeof(picture), &picture), 0) << "the picture resource decoded";
        const ClientBox box = ExpectedBox(row, dpi);
        // The bitmap itself must have the box's pixel size, which the comparison of the window's
        // box above does not show.
        EXPECT_EQ(picture.bmWidth, box.width);
        EXPECT_EQ(picture.bmHeight, box.height);
        break;
      }
      default:
        break;
    }
  }
}

TEST_P(PageLayoutTest, TabRunsInTheTablesFocusOrderFromTheFirstFocus) {
  const PageTable& table = PageTableOf(GetParam());
  std::vector<const Control*> focusable;
  for (const Control& control : table.controls)
    if (control.tabIndex >= 0 && control.enabledAtStart) focusable.push_back(&control);
  std::sort(focusable.begin(), focusable.end(), [](auto* a, auto* b) { return a->tabIndex < b->tabIndex; });
  // An empty list would make front() and the remainder below undefined.
  ASSERT_FALSE(focusable.empty());

  Open(GetParam());
  HWND page = PageWindow(GetParam());
  HWND focus = GetFocus();
  EXPECT_EQ(focus, Find(GetParam(), focusable.front()->name, focusable.front()->index)) << "the first focus";
  for (std::size_t step = 1; step <= focusable.size(); ++step) {
    // The remainder wraps round: with three controls, steps 1, 2 and 3 expect entries 1, 2 and 0,
    // so the last Tab must return to the first focus.
    const Control* next = focusable[step % focusable.size()];
    // This only asks which control is next and leaves the real focus alone, so the walk continues
    // from the returned handle.
    focus = GetNextDlgTabItem(page, focus, FALSE);
    EXPECT_EQ(focus, Find(GetParam(), next->name, next->index)) << "Tab " << step << " to " << next->name;
  }
}

TEST_P(PageLayoutTest, AMoveToAMonitorAt150PercentLaysThePageOutAgainAt144Dpi) {
  const PageTable& table = PageTableOf(GetParam());
  const ListedControl listed = ExpectedPage(table.name);
  Open(GetParam());
  HWND page = PageWindow(GetParam());
  constexpr int dpi = 144;
  // Only the corner of this rectangle is expected to be kept. The client size is checked against
  // the layout's twips at 144 DPI, not against 500 by 600.
  RECT suggested{40, 30, 40 + 500, 30 + 600};
  // Sent directly, as Windows does on a change of monitor, so no second monitor is needed; the new
  // layout is in place when the call returns.
  SendMessageW(page, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  RECT client{};
  GetClientRect(page, &client);
  EXPECT_EQ(client.right, TwipsToPixels(listed.rect.width, dpi));
  EXPECT_EQ(client.bottom, TwipsToPixels(listed.rect.height, dpi));
  RECT outer{};
  GetWindowRect(page, &outer);
  EXPECT_EQ(outer.left, 40);
  EXPECT_EQ(outer.top, 30);
  for (const ListedControl& row : ExpectedControls(table.name)) {
    SCOPED_TRACE(row.name + " " + std::to_string(row.index));
    HWND window = Find(GetParam(), row.name, row.index);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(BoxInParent(window), ExpectedBox(row, dpi));
    if (row.kind == "line" || row.kind == "image") continue;
    LOGFONTW font{};
    ASSERT_NE(GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof(font), &font), 0);
    // The same rule as at 96 DPI: 9 pt now gives 9 * 144 / 72 = 18, so -18.
    EXPECT_EQ(font.lfHeight, -std::lround(row.font.points * dpi / 72.0));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPage, PageLayoutTest, testing::ValuesIn(kAllPages),
                         [](const testing::TestParamInfo<PageId>& page) {
                           // The suffix is the enum's number, since GoogleTest allows only
                           // letters, digits and underscores in it and needs each one to be
                           // unique.
                           return "Form" + std::to_string(static_cast<int>(page.param));
                         });

using TemplatePageTest = Win32PagesTest;

TEST_F(TemplatePageTest, TheBoxHoldsThePreparedTemplateWithCrLf) {
  Open(PageId::Form3);
  const std::string text = WindowText(Find(PageId::Form3, "Text1"));
  EXPECT_EQ(text, PrepareTemplate(ExportTemplate));
  // Counted in UTF-16 units, with CR and LF as one each, so it differs from the length of the
  // UTF-8 text above. A change to the template's text changes this number.
  EXPECT_EQ(GetWindowTextLengthW(Find(PageId::Form3, "Text1")), 711);
  EXPECT_EQ(text.find('\x01'), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST_F(TemplatePageTest, TheCopyButtonStandsOverItsLabel) {
  shell_->Make(PageId::Form3);
  HWND button = Find(PageId::Form3, "Command3");
  HWND label = Find(PageId::Form3, "Label2");
  // Higher on the z-axis means earlier among the siblings, and the label clips itself around the button.
  bool buttonFirst = false;
  // GW_CHILD gives the topmost child and GW_HWNDNEXT goes down from there. Reaching the label
  // first ends the loop with buttonFirst still false.
  for (HWND sibling = GetWindow(PageWindow(PageId::Form3), GW_CHILD); sibling != nullptr;
       sibling = GetWindow(sibling, GW_HWNDNEXT)) {
    if (sibling == button) buttonFirst = true;
    if (sibling == label) break;
  }
  EXPECT_TRUE(buttonFirst);
  EXPECT_NE(Style(label) & WS_CLIPSIBLINGS, 0);
  // The button's left edge with the label's top edge, each 5 px further in, picks a spot where the
  // two overlap. The hit test must answer with the button there, or clicks would land on the
  // label.
  const POINT middle{BoxInParent(button).left + 5, BoxInParent(label).top + 5};
  EXPECT_EQ(ChildWindowFromPointEx(PageWindow(PageId::Form3), middle, CWP_SKIPINVISIBLE), button);
}

}  // namespace
