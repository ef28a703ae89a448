// Percent-escapes of web addresses ("%E3"): the one way they are written and read.
#pragma once

#include <string>
#include <string_view>

inline bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
inline int HexDigitValue(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// The byte the escape "%XX" at text[at] stands for, or -1 when no escape starts there.
inline int EscapedByteAt(std::string_view text, std::size_t at) {
  if (at + 2 >= text.size() || text[at] != '%' || !IsHexDigit(text[at + 1]) || !IsHexDigit(text[at + 2])) return -1;
  return HexDigitValue(text[at + 1]) * 16 + HexDigitValue(text[at + 2]);
}

// "%" and the byte in two upper-case hex digits.
inline void AppendPercentEscape(unsigned char byte, std::string& out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '%';
  out += kHex[byte >> 4];
  out += kHex[byte & 15];
}
