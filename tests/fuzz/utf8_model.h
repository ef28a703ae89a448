// The UTF-8 export's plain model: each code page 932 character on its own, ASCII as it is, the rest through ICU's table.
#pragma once

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "text_models.h"

namespace model {

inline void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Every byte sequence that is no character becomes one U+FFFD (ICU's own default would write U+001A for some).
inline void ReplacementCallback(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                         UConverterCallbackReason reason, UErrorCode* error) {
  if (reason > UCNV_IRREGULAR) return;
  *error = U_ZERO_ERROR;
  const UChar replacement = 0xFFFD;
  ucnv_cbToUWriteUChars(args, &replacement, 1, 0, error);
}

inline UConverter* Windows31j() {
  static UConverter* converter = [] {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* made = ucnv_open("windows-31j", &status);
    if (U_FAILURE(status)) std::abort();
    ucnv_setToUCallBack(made, ReplacementCallback, nullptr, nullptr, nullptr, &status);
    return made;
  }();
  return converter;
}

// One code page 932 character as UTF-8: ASCII bytes as they are, the rest through ICU's table, alone.
inline void AppendCharAsUtf8(const std::string& c, std::string& out) {
  if (c.size() == 1 && static_cast<unsigned char>(c[0]) < 0x80) {
    out += c;
    return;
  }
  UChar units[8];
  UErrorCode status = U_ZERO_ERROR;
  ucnv_reset(Windows31j());
  const int32_t count = ucnv_toUChars(Windows31j(), units, 8, c.data(), static_cast<int32_t>(c.size()), &status);
  if (U_FAILURE(status)) std::abort();
  for (int32_t i = 0; i < count; ++i) {
    char32_t unit = units[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count)
      unit = 0x10000 + ((unit - 0xD800) << 10) + (char32_t{units[++i]} - 0xDC00);
    AppendUtf8(unit, out);
  }
}

// What the export writes: every line, as UTF-8 (utf8) or as its bytes, followed by terminator.
inline std::string Export(std::string_view merged, bool utf8, std::string_view terminator) {
  std::string out;
  for (const std::string& line : Lines(merged)) {
    if (utf8) {
      for (const std::string& c : Cp932Chars(line)) AppendCharAsUtf8(c, out);
    } else {
      out += line;
    }
    out += terminator;
  }
  return out;
}

// The destinations' pairings: UTF-8 with LF, Shift_JIS with CR LF.
inline std::string Export(std::string_view merged, bool utf8) { return Export(merged, utf8, utf8 ? "\n" : "\r\n"); }

}  // namespace model
