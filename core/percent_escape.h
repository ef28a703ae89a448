// Percent-escapes of web addresses ("%E3"): the one way they are written and read.
#pragma once

#include <string>
#include <string_view>

#include "text_toolkit.h"

// The byte the escape "%XX" at text[at] stands for, or -1 when no escape starts there.
inline int EscapedByteAt(std::string_view text, std::size_t at) {
  if (at + 2 >= text.size() || text[at] != '%' || HexDigitOf(text[at + 1]) < 0 || HexDigitOf(text[at + 2]) < 0) return -1;
  return HexDigitOf(text[at + 1]) * 16 + HexDigitOf(text[at + 2]);
}

// "%" and the byte in two upper-case hex digits.
inline void AppendPercentEscape(unsigned char byte, std::string& out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '%';
  out += kHex[byte >> 4];
  out += kHex[byte & 15];
}

// The text with each "%XX" decoded, except the escapes of bytes keptEscaped(byte) names: those
// stay escaped, in upper case.
template <typename KeptEscaped>
std::string PercentDecoded(std::string_view text, KeptEscaped keptEscaped) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (const int escaped = EscapedByteAt(text, i); escaped >= 0) {
      const auto byte = static_cast<unsigned char>(escaped);
      if (keptEscaped(byte)) AppendPercentEscape(byte, out);
      else out += static_cast<char>(byte);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}
