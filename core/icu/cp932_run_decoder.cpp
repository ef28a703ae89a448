// The system's code page 932 table on Linux: ICU's windows-31j, Windows' own mapping.
#include "cp932_run_decoder.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ustring.h>

#include <cstdint>
#include <type_traits>
#include <vector>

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

void AppendUtf8(const char16_t* units, const char16_t* end, std::string& out) {
  const auto count = static_cast<std::int32_t>(end - units);
  if (count == 0) return;
  const std::size_t start = out.size();
  out.resize(start + 3 * static_cast<std::size_t>(count));  // a UTF-16 unit takes at most 3 bytes
  std::int32_t written = 0;
  UErrorCode status = U_ZERO_ERROR;
  // Code page 932 decodes to the BMP only; a lone surrogate could not come out of ICU, but would
  // still be written as U+FFFD rather than as broken UTF-8.
  u_strToUTF8WithSub(out.data() + start, 3 * count, &written, units, count, 0xFFFD, nullptr, &status);
  if (U_SUCCESS(status)) {
    out.resize(start + static_cast<std::size_t>(written));
    return;
  }
  out.resize(start);
  for (std::int32_t i = 0; i < count; ++i) out += "\xEF\xBF\xBD";  // nothing is dropped silently
}

}  // namespace

struct Cp932RunDecoder::System {
  UConverter* converter = nullptr;
  std::string error;
  std::vector<char16_t> units;
};

Cp932RunDecoder::Cp932RunDecoder() : system_(std::make_unique<System>()) {
  UErrorCode status = U_ZERO_ERROR;
  // "windows-31j" is Windows' own table (0x8160 is U+FF5E, 0x5C is U+005C); "ibm-943" is not.
  system_->converter = ucnv_open("windows-31j", &status);
  if (U_SUCCESS(status)) {
    ucnv_setToUCallBack(system_->converter, SubstituteReplacementCharacter, nullptr, nullptr, nullptr, &status);
  }
  if (U_FAILURE(status)) {
    system_->error = std::string("ICU windows-31j: ") + u_errorName(status);
    if (system_->converter) ucnv_close(system_->converter);
    system_->converter = nullptr;
  }
}

Cp932RunDecoder::~Cp932RunDecoder() {
  if (system_->converter) ucnv_close(system_->converter);
}

bool Cp932RunDecoder::ok() const { return system_->converter != nullptr; }
const std::string& Cp932RunDecoder::error() const { return system_->error; }

void Cp932RunDecoder::Append(const char* begin, const char* end, std::string& out) {
  // Every byte yields at most one UTF-16 unit (code page 932 has nothing beyond the BMP),
  // so one pass normally does; the loop only guards that assumption.
  std::vector<char16_t>& units = system_->units;
  const auto count = static_cast<std::size_t>(end - begin);
  if (units.size() < count) units.resize(count);
  for (;;) {
    char16_t* target = units.data();
    UErrorCode status = U_ZERO_ERROR;
    // The run ends at a character boundary, so flushing leaves the converter ready for the next one.
    ucnv_toUnicode(system_->converter, &target, units.data() + units.size(), &begin, end, nullptr, true, &status);
    AppendUtf8(units.data(), target, out);
    if (status == U_BUFFER_OVERFLOW_ERROR) continue;
    if (U_FAILURE(status)) {
      // Nothing is dropped silently: what ICU could not take stands as U+FFFD.
      ucnv_resetToUnicode(system_->converter);
      for (; begin < end; ++begin) out += "\xEF\xBF\xBD";
    }
    return;
  }
}
