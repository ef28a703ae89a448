// Creates each font with CreateFontW: the face, character set 128, the height -points × dpi / 72.
#include "page_fonts.h"

#include <cmath>

#include "dpi_units.h"
#include "page_table.h"
#include "windows_text.h"

PageFonts::~PageFonts() {
  for (auto& [key, font] : fonts_) DeleteObject(font);
}

HFONT PageFonts::Get(const FontSpec& wanted, UINT dpi) {
  std::wstring face = WideFromUtf8(wanted.face);
  auto key = std::make_tuple(face, std::lround(wanted.points * 100), wanted.bold, dpi);
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  HFONT font = CreateFontW(FontHeightAt(wanted.points, dpi), 0, 0, 0, wanted.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                           FALSE, static_cast<DWORD>(kPageFontCharset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, VARIABLE_PITCH | FF_MODERN, face.c_str());
  fonts_.emplace(std::move(key), font);
  return font;
}
