// Code page 932 bytes decoded with ICU's Windows table and appended as UTF-8.
#include "cp932_utf8.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "cp932.h"

static_assert(std::is_same_v<UChar, char16_t>, "ICU must use char16_t for UChar");

namespace {

// ICU's own substitute for a lone invalid byte is U+001A, a control character that would
// pass unnoticed in the import file; every invalid byte or pair becomes U+FFFD instead.
void SubstituteReplacementCharacter(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                                    UConverterCallbackReason reason, UErrorCode* status) {
  if (reason != UCNV_UNASSIGNED && reason != UCNV_ILLEGAL && reason != UCNV_IRREGULAR) return;
  static const UChar kReplacement = 0xFFFD;
  *status = U_ZERO_ERROR;
  ucnv_cbToUWriteUChars(args, &kReplacement, 1, 0, status);
}

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// The first byte at or after p that is 0x80 or above, or end.
const char* SkipAscii(const char* p, const char* end) {
  while (end - p >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if (word & kHighBits) break;
    p += 8;
  }
  while (p < end && static_cast<unsigned char>(*p) < 0x80) ++p;
  return p;
}

// The end of the run of non-ASCII characters that starts at p: the next byte below 0x80
// that begins a character. A trail byte below 0x80 stays with its lead byte. lastStart gets
// where the run's last character begins.
const char* SkipNonAscii(const char* p, const char* end, const char*& lastStart) {
  while (p < end) {
    const auto b = static_cast<unsigned char>(*p);
    if (b < 0x80) break;
    lastStart = p;
    if (cp932::IsLeadByte(b) && end - p >= 2 && cp932::IsTrailByte(static_cast<unsigned char>(p[1])))
      p += 2;
    else
      p += 1;
  }
  return p;
}

void AppendUtf8(const char16_t* units, const char16_t* end, std::string& out) {
  const std::size_t start = out.size();
  out.resize(start + 3 * static_cast<std::size_t>(end - units));  // UTF-16 unit: at most 3 bytes
  char* to = out.data() + start;
  while (units < end) {
    std::uint32_t c = *units++;
    if (c >= 0xD800 && c <= 0xDBFF && units < end && *units >= 0xDC00 && *units <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (*units++ - 0xDC00u);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;  // a lone surrogate is no character either
    }
    if (c < 0x80) {
      *to++ = static_cast<char>(c);
    } else if (c < 0x800) {
      *to++ = static_cast<char>(0xC0 | (c >> 6));
      *to++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      *to++ = static_cast<char>(0xE0 | (c >> 12));
      *to++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *to++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      // A pair of units became 4 bytes, within the 6 reserved for them.
      *to++ = static_cast<char>(0xF0 | (c >> 18));
      *to++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      *to++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *to++ = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
}

}  // namespace

Cp932ToUtf8::Cp932ToUtf8() {
  UErrorCode status = U_ZERO_ERROR;
  // "windows-31j" is Windows' own table (0x8160 is U+FF5E, 0x5C is U+005C); "ibm-943" is not.
  converter_ = ucnv_open("windows-31j", &status);
  if (U_SUCCESS(status)) {
    ucnv_setToUCallBack(converter_, SubstituteReplacementCharacter, nullptr, nullptr, nullptr, &status);
  }
  if (U_FAILURE(status)) {
    error_ = std::string("ICU windows-31j: ") + u_errorName(status);
    if (converter_) ucnv_close(converter_);
    converter_ = nullptr;
  }
}

Cp932ToUtf8::~Cp932ToUtf8() {
  if (converter_) ucnv_close(converter_);
}

void Cp932ToUtf8::Append(std::string_view bytes, std::string& out) { Convert(bytes, out, false); }

std::size_t Cp932ToUtf8::AppendWhole(std::string_view bytes, std::string& out) { return Convert(bytes, out, true); }

std::size_t Cp932ToUtf8::Convert(std::string_view bytes, std::string& out, bool keepCutLead) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p < end) {
    const char* ascii = SkipAscii(p, end);
    out.append(p, static_cast<std::size_t>(ascii - p));
    if (ascii == end) break;
    const char* lastStart = ascii;
    p = SkipNonAscii(ascii, end, lastStart);
    if (keepCutLead && p == end && lastStart == end - 1 && cp932::IsLeadByte(static_cast<unsigned char>(*lastStart))) {
      if (lastStart > ascii) AppendNonAscii(ascii, lastStart, out);
      return bytes.size() - 1;
    }
    AppendNonAscii(ascii, p, out);
  }
  return bytes.size();
}

void Cp932ToUtf8::AppendNonAscii(const char* begin, const char* end, std::string& out) {
  // Every byte yields at most one UTF-16 unit (code page 932 has nothing beyond the BMP),
  // so one pass normally does; the loop only guards that assumption.
  const auto count = static_cast<std::size_t>(end - begin);
  if (units_.size() < count) units_.resize(count);
  for (;;) {
    char16_t* target = units_.data();
    UErrorCode status = U_ZERO_ERROR;
    // The run ends at a character boundary, so flushing leaves the converter ready for the next one.
    ucnv_toUnicode(converter_, &target, units_.data() + units_.size(), &begin, end, nullptr, true, &status);
    AppendUtf8(units_.data(), target, out);
    if (status == U_BUFFER_OVERFLOW_ERROR) continue;
    if (U_FAILURE(status)) {
      // Nothing is dropped silently: what ICU could not take stands as U+FFFD.
      ucnv_resetToUnicode(converter_);
      for (; begin < end; ++begin) out += "\xEF\xBF\xBD";
    }
    return;
  }
}
