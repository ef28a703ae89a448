// Creates the page face with its Japanese character set at the height the page's dpi gives a point size.
#include "page_fonts.h"

#include <cmath>

#include "dpi_units.h"
#include "page_table.h"
#include "wide_text.h"

PageFonts::~PageFonts() {
  for (auto& [key, font] : fonts_) DeleteObject(font);
}

HFONT PageFonts::Get(double points, bool bold, UINT dpi) {
  const auto key = std::make_tuple(std::lround(points * 100), bold, dpi);
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  if (face_.empty()) face_ = Widen(kPageFontFace);
  HFONT font = CreateFontW(FontHeightAt(points, dpi), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                           static_cast<DWORD>(kPageFontCharset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           VARIABLE_PITCH | FF_MODERN, face_.c_str());
  fonts_.emplace(key, font);
  return font;
}
