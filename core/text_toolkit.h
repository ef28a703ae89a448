// The text rules every unit shares: ASCII case, decimal and hex numbers, strict UTF-8, the replacement character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

// U+FFFD, what a converter writes where it met no character, and its UTF-8 bytes.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;
inline constexpr std::string_view kReplacementCharacterUtf8 = "\xEF\xBF\xBD";

constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsAsciiLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsAsciiAlpha(char c) { return IsAsciiUpper(c) || IsAsciiLower(c); }
constexpr bool IsAsciiAlphanumeric(char c) { return IsAsciiAlpha(c) || IsAsciiDigit(c); }

// Only A to Z and a to z change: bytes of other characters stay as they are.
constexpr char AsciiLower(char c) { return IsAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char AsciiUpper(char c) { return IsAsciiLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
std::string AsciiLowered(std::string_view text);
std::string AsciiUppered(std::string_view text);
void LowerAsciiInPlace(std::string& text);
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

// The value of one hex digit (0-9, a-f, A-F), or -1 for any other byte.
constexpr int HexDigitOf(char c) {
  if (IsAsciiDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The number that digits spell, when it is one or more decimal (or hex) digits and nothing else,
// no larger than largest: no sign, no blank, no overflow.
std::optional<std::uint64_t> DecimalNumber(std::string_view digits, std::uint64_t largest = UINT64_MAX);
std::optional<std::uint64_t> HexNumber(std::string_view digits, std::uint64_t largest = UINT64_MAX);

// Each line of a text with its number from 1: LF ends a line, and a CR before it goes too (a file
// written on Windows); a UTF-8 byte-order mark before the first line (Notepad's) goes.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  for (std::size_t number = 1; !text.empty(); ++number) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    visit(number, line);
  }
}

// The length (1 to 4) of the UTF-8 character at p, or 0 when p starts none: no overlong form, no
// surrogate, nothing above U+10FFFF, no character cut off by end.
inline std::size_t Utf8CharacterLength(const unsigned char* p, const unsigned char* end) {
  const unsigned char b = *p;
  if (b < 0x80) return 1;
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (b >= 0xC2 && b <= 0xDF) length = 2;
  else if (b == 0xE0) { length = 3; low = 0xA0; }  // no overlong form
  else if (b >= 0xE1 && b <= 0xEC) length = 3;
  else if (b == 0xED) { length = 3; high = 0x9F; }  // no surrogates
  else if (b == 0xEE || b == 0xEF) length = 3;
  else if (b == 0xF0) { length = 4; low = 0x90; }  // no overlong form
  else if (b >= 0xF1 && b <= 0xF3) length = 4;
  else if (b == 0xF4) { length = 4; high = 0x8F; }  // nothing above U+10FFFF
  else return 0;
  if (end - p < static_cast<std::ptrdiff_t>(length)) return 0;
  if (p[1] < low || p[1] > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (p[i] < 0x80 || p[i] > 0xBF) return 0;
  return length;
}

// True when every byte of bytes belongs to a UTF-8 character.
bool IsValidUtf8(std::string_view bytes);

// The first byte at or after p that is no ASCII, or end: eight bytes at a time where it can.
inline const unsigned char* SkipAscii(const unsigned char* p, const unsigned char* end) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  while (end - p >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if (word & kHighBits) break;
    p += 8;
  }
  while (p < end && *p < 0x80) ++p;
  return p;
}

inline const char* SkipAscii(const char* p, const char* end) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return p + (SkipAscii(u, u + (end - p)) - u);
}
