// The system's code page 932 table on Linux: ICU's windows-31j, Windows' own mapping.
#include "cp932_char_decoder.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ustring.h>

#include <type_traits>

#include "text_toolkit.h"

static_assert(std::is_same_v<UChar, char16_t>, "ICU must use char16_t for UChar");

namespace {

// ICU's own substitute for a lone invalid byte is U+001A, a control character that would
// pass unnoticed in the import file; every invalid byte or pair becomes U+FFFD instead.
void SubstituteReplacementCharacter(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                                    UConverterCallbackReason reason, UErrorCode* status) {
  if (reason != UCNV_UNASSIGNED && reason != UCNV_ILLEGAL && reason != UCNV_IRREGULAR) return;
  static const UChar kReplacement = kReplacementCharacter;
  *status = U_ZERO_ERROR;
  ucnv_cbToUWriteUChars(args, &kReplacement, 1, 0, status);
}

}  // namespace

struct Cp932CharDecoder::System {
  UConverter* converter = nullptr;
  std::string error;
};

Cp932CharDecoder::Cp932CharDecoder() : system_(std::make_unique<System>()) {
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

Cp932CharDecoder::~Cp932CharDecoder() {
  if (system_->converter) ucnv_close(system_->converter);
}

bool Cp932CharDecoder::ok() const { return system_->converter != nullptr; }
const std::string& Cp932CharDecoder::error() const { return system_->error; }

std::string Cp932CharDecoder::DecodeChar(std::string_view bytes) {
  UChar units[8];
  UErrorCode status = U_ZERO_ERROR;
  ucnv_resetToUnicode(system_->converter);
  const int32_t count =
      ucnv_toUChars(system_->converter, units, 8, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  char utf8[32];
  int32_t length = 0;
  // Code page 932 decodes to the BMP only; a lone surrogate could not come out of ICU, but
  // would still be written as U+FFFD rather than as broken UTF-8.
  if (U_SUCCESS(status)) u_strToUTF8WithSub(utf8, sizeof utf8, &length, units, count, kReplacementCharacter, nullptr, &status);
  if (U_FAILURE(status)) return std::string(kReplacementCharacterUtf8);  // nothing is dropped silently
  return std::string(utf8, static_cast<std::size_t>(length));
}
