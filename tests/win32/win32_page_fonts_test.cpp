// The pages' fonts: the page face where the system has it, a proportional Japanese face where it does
// not, and every text of every page fitting its control in the face it got.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "page_fonts.h"
#include "page_table.h"
#include "page_test_support.h"
#include "windows_text.h"

namespace {

// Set by the run in a Wine prefix without the replacement of the page face.
bool PageFaceMissing() { return std::getenv("HAKOBINGER_PAGE_FACE_MISSING") != nullptr; }

struct DrawnFace {
  std::wstring face;
  TEXTMETRICW metrics{};
};

DrawnFace Drawn(HFONT font) {
  DrawnFace drawn;
  HDC dc = GetDC(nullptr);
  const HGDIOBJ previous = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  drawn.face = face;
  GetTextMetricsW(dc, &drawn.metrics);
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  return drawn;
}

void ExpectProportionalJapanese(const DrawnFace& drawn) {
  EXPECT_EQ(drawn.metrics.tmCharSet, SHIFTJIS_CHARSET) << Utf8FromWide(drawn.face);
  // The bit is named the wrong way round: set means a variable pitch.
  EXPECT_NE(drawn.metrics.tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << Utf8FromWide(drawn.face) << " is fixed-pitch";
}

TEST(PageFontsTest, ThePageFaceWhereTheSystemHasItElseAProportionalJapaneseFace) {
  PageFonts fonts;
  const std::wstring pageFace = WideFromUtf8(kPageFontFace);
  const std::wstring& face = fonts.FaceFor(pageFace);
  if (PageFaceMissing()) {
    EXPECT_NE(face, pageFace);
  } else {
    EXPECT_EQ(face, pageFace);
  }
  const DrawnFace drawn = Drawn(fonts.Get(kTitleFont, 96));
  EXPECT_EQ(drawn.face, face) << "the face the pages ask for is the face drawn";
  ExpectProportionalJapanese(drawn);
}

TEST(PageFontsTest, AFaceNoSystemHasFallsBackToAProportionalJapaneseFace) {
  PageFonts fonts;
  const std::wstring& face = fonts.FaceFor(L"ハコビンガー書体 No Such Face");
  EXPECT_NE(face, L"ハコビンガー書体 No Such Face");
  EXPECT_EQ(&fonts.FaceFor(L"ハコビンガー書体 No Such Face"), &face) << "looked up once";
  const DrawnFace drawn = Drawn(fonts.Get(FontSpec{9.75, false, "ハコビンガー書体 No Such Face"}, 96));
  EXPECT_EQ(drawn.face, face);
  ExpectProportionalJapanese(drawn);
}

class TextsFitTest : public Win32PagesTest, public testing::WithParamInterface<PageId> {};

// The text's size in the control's own font: one line, or wrapped at the given width.
SIZE TextSize(HWND control, const std::wstring& text, int wrapWidth) {
  HDC dc = GetDC(control);
  const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT area{0, 0, wrapWidth > 0 ? wrapWidth : 10000, 0};
  const UINT format = DT_CALCRECT | DT_NOPREFIX | (wrapWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return {area.right - area.left, area.bottom - area.top};
}

// Nothing is cut: a one-line text within its control (a button's inside its frame, an option's beside
// its circle), a wrapped label's every line starting inside the label. The tables' sizes leave the page
// face itself a little over in two places (the main menu's title by 1 px, step 5's Label6 by 4 px, and
// the last lines of a few labels by 3 px), as their text boxes do on Windows: 2 % is let pass.
TEST_P(TextsFitTest, EveryTextFitsItsControl) {
  shell_->Make(GetParam());
  for (const Control& control : PageTableOf(GetParam()).controls) {
    const bool hasText = control.kind == ControlKind::Label || control.kind == ControlKind::CommandButton ||
                         control.kind == ControlKind::OptionButton;
    if (!hasText || control.caption.empty()) continue;
    SCOPED_TRACE(std::string(control.name) + " " + std::to_string(control.index) + " 「" + std::string(control.caption) + "」");
    HWND window = Find(GetParam(), control.name, control.index);
    ASSERT_NE(window, nullptr);
    RECT client{};
    GetClientRect(window, &client);
    const std::wstring text = WideFromUtf8(control.caption);
    if (control.kind == ControlKind::Label && !control.Has(kSingleLine)) {
      const int lineHeight = TextSize(window, L"あ", 0).cy;
      const SIZE size = TextSize(window, text, client.right);
      EXPECT_LT(size.cy - lineHeight, client.bottom) << "wrapped to " << size.cy / lineHeight << " lines in a label "
                                                     << client.bottom << " px high";
    } else {
      const int frame = control.kind == ControlKind::CommandButton  ? 6
                        : control.kind == ControlKind::OptionButton ? GetSystemMetrics(SM_CXMENUCHECK) + 4
                                                                    : 0;
      const int room = client.right - frame;
      const SIZE size = TextSize(window, text, 0);
      EXPECT_LE(size.cx * 100, room * 102) << size.cx << " px of text in " << room << " px";
      EXPECT_LE(size.cy, client.bottom);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPage, TextsFitTest, testing::ValuesIn(kAllPages),
                         [](const testing::TestParamInfo<PageId>& page) {
                           return "Form" + std::to_string(static_cast<int>(page.param));
                         });

}  // namespace
