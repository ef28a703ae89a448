// Every Windows page against its table: the window, each control's kind, place, text, font, colour and
// flags, the focus order, and the first focus.
#include <windows.h>

#include <algorithm>
#include <cmath>

#include "export_template.h"
#include "page_table.h"
#include "page_test_support.h"
#include "windows_text.h"

namespace {

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// Labels, lines and pictures are all Static windows, so the class alone does not tell them apart.
// The names are compared letter for letter with what GetClassNameW returns, so case counts.
const wchar_t* ExpectedClass(ControlKind kind) {
  switch (kind) {
    case ControlKind::CommandButton:
    case ControlKind::OptionButton: return L"Button";
    case ControlKind::TextBox: return L"Edit";
    case ControlKind::ListBox: return L"ListBox";
    case ControlKind::Label:
    case ControlKind::Line:
    case ControlKind::Image: return L"Static";
  }
  // Reached only by a kind the switch does not name; no window class has an empty name, so such a
  // control fails the comparison.
  return L"";
}

// A line is given by two end points in either order, so min and max find its box, and the + 1
// keeps a level or upright line one pixel thick. At 96 dpi a pixel is 15 twips: x from 150 to 1500
// gives left 10 and width 100 - 10 + 1 = 91.
ClientBox ExpectedBox(const Control& control, int dpi) {
  if (control.kind == ControlKind::Line) {
    // One pixel wide, both end points drawn.
    const int left = TwipsToPixels(std::min(control.from.x, control.to.x), dpi);
    const int top = TwipsToPixels(std::min(control.from.y, control.to.y), dpi);
    return {left, top, TwipsToPixels(std::max(control.from.x, control.to.x), dpi) - left + 1,
            TwipsToPixels(std::max(control.from.y, control.to.y), dpi) - top + 1};
  }
  return {TwipsToPixels(control.rect.left, dpi), TwipsToPixels(control.rect.top, dpi),
          TwipsToPixels(control.rect.width, dpi), TwipsToPixels(control.rect.height, dpi)};
}

LONG Style(HWND window) { return GetWindowLongW(window, GWL_STYLE); }

// The text colour the page gives a static control (or a label it draws itself) before it paints.
COLORREF TextColourOf(HWND page, HWND control) {
  HDC dc = CreateCompatibleDC(nullptr);
  // A marker, unlike the black of a new device context: when the page sets no colour at all, the
  // marker comes back instead of a black that could pass for the system's text colour.
  SetTextColor(dc, RGB(1, 2, 3));
  SendMessageW(page, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
  const COLORREF colour = GetTextColor(dc);
  DeleteDC(dc);
  return colour;
}

// Each test of this fixture runs once for each page in kAllPages and holds the real windows
// against the page's table. Make() builds a page without showing it, which is enough for styles,
// places and fonts; the tests of the focus and of a change of dpi use Open().
class PageLayoutTest : public Win32PagesTest, public testing::WithParamInterface<PageId> {};

TEST_P(PageLayoutTest, TheWindowIsACaptionWithNoControlBoxAndTheTablesClientSize) {
  const PageTable& table = PageTableOf(GetParam());
  shell_->Make(GetParam());
  HWND page = PageWindow(GetParam());
  EXPECT_EQ(WindowText(page), table.name);
  const LONG style = Style(page);
  // WS_CAPTION is two bits together, WS_BORDER and WS_DLGFRAME, so the masked value is compared
  // with the whole constant; a test for non-zero would accept a bare border.
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_EQ(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0) << "no control box, fixed size";
  EXPECT_EQ(GetWindow(page, GW_OWNER), nullptr);
  EXPECT_NE(GetClassLongPtrW(page, GCLP_HICON), 0u) << "the program's icon on the task bar";
  EXPECT_FALSE(IsWindowVisible(page)) << "made, not yet shown";

  const int dpi = static_cast<int>(GetDpiForWindow(page));
  EXPECT_EQ(dpi, 96) << "Wine under Xvfb; the sizes below follow whatever it is";
  RECT client{};
  GetClientRect(page, &client);
  EXPECT_EQ(client.right, TwipsToPixels(table.widthTwips, dpi));
  EXPECT_EQ(client.bottom, TwipsToPixels(table.heightTwips, dpi));
}

TEST_P(PageLayoutTest, EveryControlHasItsKindPlaceTextFontAndState) {
  const PageTable& table = PageTableOf(GetParam());
  shell_->Make(GetParam());
  HWND page = PageWindow(GetParam());
  const int dpi = static_cast<int>(GetDpiForWindow(page));
  for (const Control& control : table.controls) {
    SCOPED_TRACE(std::string(control.name) + " " + std::to_string(control.index));
    HWND window = Find(GetParam(), control.name, control.index);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetParent(window), page);
    EXPECT_EQ(ClassOf(window), ExpectedClass(control.kind));
    EXPECT_EQ(BoxInParent(window), ExpectedBox(control, dpi));
    EXPECT_EQ(IsWindowEnabled(window) != FALSE, control.enabledAtStart);
    const bool hasText = control.kind != ControlKind::Line && control.kind != ControlKind::Image;
    if (hasText) {
      EXPECT_EQ(WindowText(window), control.caption);
    }

    LOGFONTW font{};
    if (hasText) {
      // WM_GETFONT returns null for a control that was never given a font, and GetObjectW then
      // returns 0, so a control left on the system font fails here.
      ASSERT_NE(GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof(font), &font), 0);
    }
    const FontSpec expected = control.font.value_or(kPageDefaultFont);
    if (hasText) {
      EXPECT_EQ(Utf8FromWide(font.lfFaceName), expected.face);
      EXPECT_EQ(expected.face, "ＭＳ Ｐゴシック");
      EXPECT_EQ(font.lfCharSet, kPageFontCharset);
      // A negative height asks for the character height without internal leading. 9.75 points at
      // 96 dpi: 9.75 * 96 / 72 = 13, so lfHeight is -13.
      EXPECT_EQ(font.lfHeight, -std::lround(expected.points * dpi / 72.0)) << expected.points << " pt";
      EXPECT_EQ(font.lfWeight, expected.bold ? FW_BOLD : FW_NORMAL);
    }

    if (control.kind == ControlKind::Label) {
      const COLORREF system = GetSysColor(COLOR_WINDOWTEXT);
      const COLORREF colour = control.color ? RGB(control.color->red, control.color->green, control.color->blue) : system;
      EXPECT_EQ(TextColourOf(page, window), colour) << "a colour of its own only when the table gives one";
    }
    const LONG style = Style(window);
    // A negative tabIndex in the table means the control is no tab stop.
    EXPECT_EQ((style & WS_TABSTOP) != 0, control.tabIndex >= 0);
    switch (control.kind) {
      case ControlKind::TextBox:
        EXPECT_EQ((style & ES_READONLY) != 0, control.Has(kLocked));
        EXPECT_EQ((style & ES_MULTILINE) != 0, control.Has(kMultiLine));
        EXPECT_EQ((style & (WS_HSCROLL | WS_VSCROLL)) == (WS_HSCROLL | WS_VSCROLL), control.Has(kScrollBars));
        EXPECT_NE(style & ES_AUTOHSCROLL, 0) << "no box wraps its lines";
        EXPECT_EQ((style & ES_NOHIDESEL) != 0, control.Has(kNoHideSelection));
        break;
      case ControlKind::ListBox:
        EXPECT_EQ(style & LBS_SORT, 0) << "the page's own order, not the list box's";
        // Without this style a list box shrinks to a whole number of rows, and its height could
        // then miss the box checked above.
        EXPECT_NE(style & LBS_NOINTEGRALHEIGHT, 0);
        EXPECT_EQ((GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0, control.Has(kAcceptsFiles));
        break;
      case ControlKind::OptionButton:
        // The button type is a number in the low bits, not a set of flags, so it is masked out and
        // compared whole.
        EXPECT_EQ(style & BS_TYPEMASK, BS_AUTORADIOBUTTON);
        EXPECT_EQ((style & WS_GROUP) != 0, control.Has(kGroup));
        EXPECT_EQ(SendMessageW(window, BM_GETCHECK, 0, 0), BST_UNCHECKED);
        break;
      case ControlKind::Image: {
        // A static control without a picture returns null here, which the GetObjectW check turns
        // into a failure. The bitmap has to be exactly as large as the control's box at this dpi.
        auto bitmap = reinterpret_cast<HBITMAP>(SendMessageW(window, STM_GETIMAGE, IMAGE_BITMAP, 0));
        BITMAP picture{};
        ASSERT_NE(GetObjectW(bitmap, sizeof(picture), &picture), 0) << "the picture resource decoded";
        const ClientBox box = ExpectedBox(control, dpi);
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
  ASSERT_FALSE(focusable.empty());

  Open(GetParam());
  HWND page = PageWindow(GetParam());
  HWND focus = GetFocus();
  EXPECT_EQ(focus, Find(GetParam(), focusable.front()->name, focusable.front()->index)) << "the first focus";
  // The remainder closes the round: with three controls the steps expect entries 1, 2 and 0, so
  // the last Tab must return to the first focus.
  for (std::size_t step = 1; step <= focusable.size(); ++step) {
    const Control* next = focusable[step % focusable.size()];
    // This only asks which control is next; the real focus stays put, and each step starts from
    // the previous answer.
    focus = GetNextDlgTabItem(page, focus, FALSE);
    EXPECT_EQ(focus, Find(GetParam(), next->name, next->index)) << "Tab " << step << " to " << next->name;
  }
}

TEST_P(PageLayoutTest, AMoveToAMonitorAt150PercentLaysThePageOutAgainAt144Dpi) {
  const PageTable& table = PageTableOf(GetParam());
  Open(GetParam());
  HWND page = PageWindow(GetParam());
  constexpr int dpi = 144;
  // Only the corner 40,30 is expected to be taken over. The 500 by 600 size is not looked for
  // below, as the client size must come from the table.
  RECT suggested{40, 30, 40 + 500, 30 + 600};
  SendMessageW(page, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  RECT client{};
  GetClientRect(page, &client);
  EXPECT_EQ(client.right, TwipsToPixels(table.widthTwips, dpi));
  EXPECT_EQ(client.bottom, TwipsToPixels(table.heightTwips, dpi));
  RECT outer{};
  GetWindowRect(page, &outer);
  EXPECT_EQ(outer.left, 40);
  EXPECT_EQ(outer.top, 30);
  for (const Control& control : table.controls) {
    SCOPED_TRACE(std::string(control.name) + " " + std::to_string(control.index));
    HWND window = Find(GetParam(), control.name, control.index);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(BoxInParent(window), ExpectedBox(control, dpi));
    if (control.kind == ControlKind::Line || control.kind == ControlKind::Image) continue;
    LOGFONTW font{};
    ASSERT_NE(GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof(font), &font), 0);
    // At 144 dpi a 9.75 point font comes to 19.5, which lround takes away from zero to 20, so
    // lfHeight is -20.
    EXPECT_EQ(font.lfHeight, -std::lround(control.font.value_or(kPageDefaultFont).points * dpi / 72.0));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPage, PageLayoutTest, testing::ValuesIn(kAllPages),
                         [](const testing::TestParamInfo<PageId>& page) {
                           return "Form" + std::to_string(static_cast<int>(page.param));
                         });

using TemplatePageTest = Win32PagesTest;

TEST_F(TemplatePageTest, TheBoxHoldsThePreparedTemplateWithCrLf) {
  Open(PageId::Form3);
  const std::string text = WindowText(Find(PageId::Form3, "Text1"));
  EXPECT_EQ(text, PrepareTemplate(ExportTemplate));
  // Counted in UTF-16 units with each line end as two; the UTF-8 string above is longer in bytes
  // wherever it holds Japanese.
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
  // GW_CHILD gives the topmost child and GW_HWNDNEXT goes down from there, so the button counts
  // only when it is met before the label ends the walk.
  for (HWND sibling = GetWindow(PageWindow(PageId::Form3), GW_CHILD); sibling != nullptr;
       sibling = GetWindow(sibling, GW_HWNDNEXT)) {
    if (sibling == button) buttonFirst = true;
    if (sibling == label) break;
  }
  EXPECT_TRUE(buttonFirst);
  EXPECT_NE(Style(label) & WS_CLIPSIBLINGS, 0);
  // The point is 5 px in from the button's left edge and 5 px below the label's top, where the two
  // overlap. The hit goes to the topmost child there, so a label on top would take the click.
  const POINT middle{BoxInParent(button).left + 5, BoxInParent(label).top + 5};
  EXPECT_EQ(ChildWindowFromPointEx(PageWindow(PageId::Form3), middle, CWP_SKIPINVISIBLE), button);
}

}  // namespace
