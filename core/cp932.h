// Character stepping in code page 932 (Windows Shift_JIS) bytes, shared by the merge and the export.
#pragma once

#include <cstddef>
#include <string_view>

namespace cp932 {

constexpr bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

constexpr bool IsTrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Length in bytes (1 or 2) of the character that starts at text[i]. A lead byte with no
// valid trail byte after it, and any other byte, is a character of its own.
constexpr std::size_t CharLengthAt(std::string_view text, std::size_t i) {
  if (i + 1 < text.size() && IsLeadByte(static_cast<unsigned char>(text[i])) &&
      IsTrailByte(static_cast<unsigned char>(text[i + 1])))
    return 2;
  return 1;
}

}  // namespace cp932
