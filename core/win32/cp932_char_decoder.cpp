// The system's code page 932 table on Windows: MultiByteToWideChar(932, MB_ERR_INVALID_CHARS) per character.
#include "cp932_char_decoder.h"

#include <windows.h>

#include "text_toolkit.h"
#include "windows_text.h"

namespace {

// A character of one byte beyond ASCII: the half-width katakana. Windows' table also maps 0x80 (and on
// some versions 0xA0 and 0xFD to 0xFF) to U+0080 and private use, ICU's does not; none of them is a
// character of Shift_JIS, so on both systems they become U+FFFD, as a lead byte without its trail does.
bool IsSingleByteCharacter(unsigned char b) { return b < 0x80 || (b >= 0xA1 && b <= 0xDF); }

}  // namespace

struct Cp932CharDecoder::System {
  std::string error;
};

Cp932CharDecoder::Cp932CharDecoder() : system_(std::make_unique<System>()) {
  CPINFO info;
  if (!GetCPInfo(932, &info)) system_->error = "Windows: code page 932: " + WindowsErrorText(GetLastError());
}

Cp932CharDecoder::~Cp932CharDecoder() = default;

bool Cp932CharDecoder::ok() const { return system_->error.empty(); }
const std::string& Cp932CharDecoder::error() const { return system_->error; }

std::string Cp932CharDecoder::DecodeChar(std::string_view bytes) {
  if (bytes.size() == 1 && !IsSingleByteCharacter(static_cast<unsigned char>(bytes[0]))) return std::string(kReplacementCharacterUtf8);
  wchar_t units[4];
  const int count = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), units, 4);
  // One character decodes to one UTF-16 unit; anything else (an unassigned pair fails) is none.
  if (count != 1) return std::string(kReplacementCharacterUtf8);
  return Utf8FromWide(std::wstring_view(units, 1));
}
