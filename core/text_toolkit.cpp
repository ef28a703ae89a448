// The text rules every unit shares: ASCII case, decimal and hex numbers, strict UTF-8.
#include "text_toolkit.h"

namespace {

std::optional<std::uint64_t> NumberInBase(std::string_view digits, unsigned base, std::uint64_t largest) {
  // Without this test, empty digits would skip the loop and come back as 0.
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    const int digit = base == 10 ? (IsAsciiDigit(c) ? c - '0' : -1) : HexDigitOf(c);
    // The limit is tested before multiplying, so value cannot wrap even at UINT64_MAX. In base 10
    // with largest 255, "255" passes as 25 is not above (255 - 5) / 10 = 25, while "256" fails as
    // 25 is above 24. Comparing digit with largest first keeps the subtraction from wrapping.
    if (digit < 0 || static_cast<unsigned>(digit) > largest || value > (largest - static_cast<unsigned>(digit)) / base)
      return std::nullopt;
    value = value * base + static_cast<unsigned>(digit);
  }
  return value;
}

}  // namespace

std::string AsciiLowered(std::string_view text) {
  std::string out(text);
  LowerAsciiInPlace(out);
  return out;
}

std::string AsciiUppered(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

void LowerAsciiInPlace(std::string& text) {
  for (char& c : text) c = AsciiLower(c);
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  // Equal sizes also keep b[i] in range, since the loop counts by a alone.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

std::optional<std::uint64_t> DecimalNumber(std::string_view digits, std::uint64_t largest) {
  return NumberInBase(digits, 10, largest);
}

std::optional<std::uint64_t> HexNumber(std::string_view digits, std::uint64_t largest) {
  return NumberInBase(digits, 16, largest);
}

bool IsValidUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  // Utf8CharacterLength reads its first byte unchecked, so p must be before end; empty or
  // all-ASCII bytes never enter the loop and are valid.
  while ((p = SkipAscii(p, end)) < end) {
    const std::size_t length = Utf8CharacterLength(p, end);
    if (length == 0) return false;
    p += length;
  }
  return true;
}
