// The page fonts at the faces, sizes and weights the tables give, made once per font and dpi.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <tuple>

struct FontSpec;

// Owns its fonts; they live as long as the cache, which outlives the windows that use them.
class PageFonts {
 public:
  PageFonts() = default;
  PageFonts(const PageFonts&) = delete;
  PageFonts& operator=(const PageFonts&) = delete;
  ~PageFonts();

  // The face in the pages' Japanese character set, the size in points at the dpi.
  HFONT Get(const FontSpec& font, UINT dpi);

 private:
  std::map<std::tuple<std::wstring, long, bool, UINT>, HFONT> fonts_;
};
