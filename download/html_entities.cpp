// HTML character references: the named list (generated) and the numeric rules.
#include "html_entities.h"

#include <algorithm>
#include <iterator>

#include "text_toolkit.h"

namespace {

struct NamedReference {
  std::string_view name;  // with its ";" where the list has one
  std::string_view utf8;
};

constexpr NamedReference kNamedReferences[] = {
#include "html_entities_table.inc"
};
constexpr std::size_t kLongestName = 32;

// 0x80 to 0x9F as windows-1252 reads them; 0 where the byte stays as it is.
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

void AppendUtf8(char32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::size_t MatchNamedReference(std::string_view text, std::string& out) {
  // Every name is letters and digits, some with a ";" at the end: try the longest candidate first.
  std::size_t run = 0;
  while (run < text.size() && run < kLongestName && IsAsciiAlphanumeric(text[run])) ++run;
  const std::size_t longest = run < text.size() && text[run] == ';' ? run + 1 : run;
  for (std::size_t length = longest; length > 0; --length) {
    const std::string_view candidate = text.substr(0, length);
    const auto found = std::lower_bound(std::begin(kNamedReferences), std::end(kNamedReferences), candidate,
                                        [](const NamedReference& r, std::string_view n) { return r.name < n; });
    if (found != std::end(kNamedReferences) && found->name == candidate) {
      out += found->utf8;
      return length;
    }
  }
  return 0;
}

void AppendNumericReference(unsigned long value, std::string& out) {
  if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    AppendUtf8(kReplacementCharacter, out);
  } else if (value >= 0x80 && value <= 0x9F) {
    AppendUtf8(kWindows1252[value - 0x80], out);
  } else {
    AppendUtf8(static_cast<char32_t>(value), out);
  }
}
