// Text that came from outside made safe to print or record: control characters and stray bytes escaped.
#include "escaped_text.h"

namespace {

void AppendEscape(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

// The length of the UTF-8 sequence at the start of text, or 0 when it is none (overlong forms,
// surrogates and values past U+10FFFF included).
std::size_t SequenceLength(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(0);
  std::size_t length = 0;
  unsigned min = 0;
  if (first >= 0xC2 && first <= 0xDF) length = 2, min = 0x80;
  else if (first >= 0xE0 && first <= 0xEF) length = 3, min = 0x800;
  else if (first >= 0xF0 && first <= 0xF4) length = 4, min = 0x10000;
  else return 0;
  if (text.size() < length) return 0;
  unsigned value = first & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(i) & 0x3F);
  }
  if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string EscapedText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7F) {
      out += text[i++];
      continue;
    }
    const std::size_t length = byte < 0x80 ? 0 : SequenceLength(text.substr(i));
    // U+0080 to U+009F: a terminal may take them for ESC sequences.
    const bool c1 = length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
    if (length == 0 || c1) {
      for (std::size_t k = 0; k < (c1 ? 2 : 1); ++k) AppendEscape(out, static_cast<unsigned char>(text[i + k]));
      i += c1 ? 2 : 1;
      continue;
    }
    out.append(text.substr(i, length));
    i += length;
  }
  return out;
}
