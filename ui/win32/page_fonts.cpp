// Creates "ＭＳ Ｐゴシック" with character set 128 at the height the page's dpi gives a point size.
#include "page_fonts.h"

#include <cmath>

#include "dpi_units.h"

PageFonts::~PageFonts() {
  for (auto& [key, font] : fonts_) DeleteObject(font);
}

HFONT PageFonts::Get(double points, bool bold, UINT dpi) {
  const auto key = std::make_tuple(std::lround(points * 100), bold, dpi);
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  HFONT font = CreateFontW(FontHeightAt(points, dpi), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                           SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           VARIABLE_PITCH | FF_MODERN, kPageFontFace);
  fonts_.emplace(key, font);
  return font;
}
