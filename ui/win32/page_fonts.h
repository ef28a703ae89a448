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

  // The face the pages draw for the wanted one: itself where the system has it; else the first of the
  // proportional Japanese faces of Windows that it has ("MS UI Gothic", "Meiryo UI", "Yu Gothic UI");
  // else the first by name of its proportional faces with the Japanese character set. A system with
  // none of them keeps the wanted face and the system's own choice for it.
  const std::wstring& FaceFor(const std::wstring& wanted);

 private:
  std::map<std::wstring, std::wstring> faces_;
  std::map<std::tuple<std::wstring, long, bool, UINT>, HFONT> fonts_;
};
