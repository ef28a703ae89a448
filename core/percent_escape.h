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
