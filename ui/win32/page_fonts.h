// The page font at the sizes and weights the pages use, made once per size and dpi.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <tuple>

// Owns its fonts; they live as long as the cache, which outlives the windows that use them.
class PageFonts {
 public:
  PageFonts() = default;
  PageFonts(const PageFonts&) = delete;
  PageFonts& operator=(const PageFonts&) = delete;
  ~PageFonts();

  HFONT Get(double points, bool bold, UINT dpi);

 private:
  std::wstring face_;
  std::map<std::tuple<long, bool, UINT>, HFONT> fonts_;
};
