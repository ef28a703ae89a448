// Code page 932 bytes decoded with the system's table and appended as UTF-8.
#include "cp932_utf8.h"

#include <cstdint>
#include <cstring>

#include "cp932.h"

namespace {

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

}  // namespace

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
      if (lastStart > ascii) decoder_.Append(ascii, lastStart, out);
      return bytes.size() - 1;
    }
    decoder_.Append(ascii, p, out);
  }
  return bytes.size();
}
