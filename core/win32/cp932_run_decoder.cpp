// The system's code page 932 table on Windows: MultiByteToWideChar(932) per run, then UTF-8.
#include "cp932_run_decoder.h"

#include <windows.h>

#include <string_view>
#include <vector>

#include "cp932.h"

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
// Runs go to the system in pieces of at most this many bytes (int counts, bounded buffers).
constexpr std::size_t kPieceBytes = 1 << 20;

// A character of one byte that Windows decodes: the half-width katakana. Windows' table also maps
// 0x80, 0xA0 and 0xFD to 0xFF (to U+0080 and private use), ICU's does not; neither is a character
// of Shift_JIS, so on both systems they become U+FFFD, as a lead byte without its trail byte does.
bool IsSingleByteCharacter(unsigned char b) { return b >= 0xA1 && b <= 0xDF; }

}  // namespace

struct Cp932RunDecoder::System {
  std::string error;
  std::vector<wchar_t> units;

  // Decodes whole characters; false when the table lacks one of them.
  bool Decode(std::string_view bytes, std::string& out) {
    const auto count = static_cast<int>(bytes.size());
    if (units.size() < bytes.size()) units.resize(bytes.size());  // one UTF-16 unit per character at most
    const int decoded = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), count, units.data(), count);
    if (decoded <= 0) return false;
    const std::size_t start = out.size();
    out.resize(start + 3 * static_cast<std::size_t>(decoded));  // a UTF-16 unit takes at most 3 bytes
    const int written = WideCharToMultiByte(CP_UTF8, 0, units.data(), decoded, out.data() + start, 3 * decoded,
                                            nullptr, nullptr);
    out.resize(start + static_cast<std::size_t>(written > 0 ? written : 0));
    return written > 0;
  }

  // Characters the table may know: all at once if it knows them all, else one by one.
  void DecodeCharacters(std::string_view run, std::string& out) {
    if (run.empty() || Decode(run, out)) return;
    for (std::size_t i = 0; i < run.size();) {
      const std::size_t length = cp932::CharLengthAt(run, i);
      if (!Decode(run.substr(i, length), out)) out += kReplacement;
      i += length;
    }
  }
};

Cp932RunDecoder::Cp932RunDecoder() : system_(std::make_unique<System>()) {
  CPINFO info;
  if (!GetCPInfo(932, &info)) system_->error = "Windows: code page 932 is not installed";
}

Cp932RunDecoder::~Cp932RunDecoder() = default;

bool Cp932RunDecoder::ok() const { return system_->error.empty(); }
const std::string& Cp932RunDecoder::error() const { return system_->error; }

void Cp932RunDecoder::Append(const char* begin, const char* end, std::string& out) {
  const std::string_view bytes(begin, static_cast<std::size_t>(end - begin));
  // The characters as the core steps them; a lone byte that is no character never reaches the
  // system, so Windows' table decides only pairs and half-width katakana.
  std::size_t run = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = cp932::CharLengthAt(bytes, i);
    const bool character = length == 2 || IsSingleByteCharacter(static_cast<unsigned char>(bytes[i]));
    if (!character || i - run >= kPieceBytes) {
      system_->DecodeCharacters(bytes.substr(run, i - run), out);
      run = i;
    }
    if (!character) {
      out += kReplacement;
      run = i + 1;
    }
    i += length;
  }
  system_->DecodeCharacters(bytes.substr(run), out);
}
