// Creates each font with CreateFontW: the face (or a proportional Japanese face in its place when the
// system lacks it), character set 128, the height -points × dpi / 72.
#include "page_fonts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dpi_units.h"
#include "page_table.h"
#include "windows_text.h"

namespace {

// The proportional Japanese UI faces of Windows, the closest in metrics first.
constexpr const wchar_t* kFallbackFaces[] = {L"MS UI Gothic", L"Meiryo UI", L"Yu Gothic UI"};

HFONT MakeFont(int height, bool bold, const std::wstring& face) {
  return CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, static_cast<DWORD>(kPageFontCharset),
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_MODERN, face.c_str());
}

int CALLBACK NoteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

// Whether the system draws the face itself rather than a substitute: the face the font mapper picked
// is the one asked for, or (a name in the other language of the face) the face is among the families.
bool SystemHas(HDC dc, const std::wstring& face) {
  HFONT font = MakeFont(-16, false, face);
  if (font == nullptr) return false;
  const HGDIOBJ previous = SelectObject(dc, font);
  wchar_t picked[LF_FACESIZE] = {};
  const int length = GetTextFaceW(dc, LF_FACESIZE, picked);
  SelectObject(dc, previous);
  DeleteObject(font);
  if (length > 0 && CompareStringOrdinal(picked, -1, face.c_str(), -1, TRUE) == CSTR_EQUAL) return true;
  LOGFONTW wanted{};
  wanted.lfCharSet = static_cast<BYTE>(kPageFontCharset);
  face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  EnumFontFamiliesExW(dc, &wanted, &NoteFamily, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

int CALLBACK CollectProportional(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD type, LPARAM faces) {
  // TMPF_FIXED_PITCH set means a variable pitch; "@" faces are the vertical forms; bitmap faces do not scale.
  const bool proportional = (metrics->tmPitchAndFamily & TMPF_FIXED_PITCH) != 0;
  if (proportional && (type & RASTER_FONTTYPE) == 0 && font->lfFaceName[0] != L'@')
    reinterpret_cast<std::vector<std::wstring>*>(faces)->emplace_back(font->lfFaceName);
  return 1;
}

std::wstring AnyProportionalJapaneseFace(HDC dc) {
  LOGFONTW japanese{};
  japanese.lfCharSet = static_cast<BYTE>(kPageFontCharset);
  std::vector<std::wstring> faces;
  EnumFontFamiliesExW(dc, &japanese, &CollectProportional, reinterpret_cast<LPARAM>(&faces), 0);
  return faces.empty() ? std::wstring() : *std::min_element(faces.begin(), faces.end());
}

}  // namespace

PageFonts::~PageFonts() {
  for (auto& [key, font] : fonts_) DeleteObject(font);
}

const std::wstring& PageFonts::FaceFor(const std::wstring& wanted) {
  if (auto found = faces_.find(wanted); found != faces_.end()) return found->second;
  // A missing face gets the font mapper's pick, often a fixed-pitch one that cuts the pages' texts.
  HDC dc = GetDC(nullptr);
  std::wstring face = wanted;
  if (!SystemHas(dc, wanted)) {
    const auto* fallback = std::find_if(std::begin(kFallbackFaces), std::end(kFallbackFaces),
                                        [dc](const wchar_t* candidate) { return SystemHas(dc, candidate); });
    if (fallback != std::end(kFallbackFaces)) {
      face = *fallback;
    } else if (std::wstring any = AnyProportionalJapaneseFace(dc); !any.empty()) {
      face = std::move(any);
    }
  }
  ReleaseDC(nullptr, dc);
  return faces_.emplace(wanted, std::move(face)).first->second;
}

HFONT PageFonts::Get(const FontSpec& wanted, UINT dpi) {
  const std::wstring& face = FaceFor(WideFromUtf8(wanted.face));
  auto key = std::make_tuple(face, std::lround(wanted.points * 100), wanted.bold, dpi);
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  HFONT font = MakeFont(FontHeightAt(wanted.points, dpi), wanted.bold, face);
  fonts_.emplace(std::move(key), font);
  return font;
}
