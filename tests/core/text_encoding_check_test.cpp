// EncodingValidator: the byte sequences that are no character of UTF-8 or of code page 932.
#include "text_encoding_check.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct EncodingCase {
  const char* what;
  std::string bytes;
  std::size_t utf8;   // bytes that start no character, read as UTF-8
  std::size_t cp932;  // and as code page 932
};

const std::vector<EncodingCase> kCases = {
    {"ASCII", "TITLE: abc\r", 0, 0},
    {"ア in UTF-8", "\xE3\x82\xA2", 0, 0},  // in code page 932 a kanji and a half-width katakana
    {"ア in code page 932", "\x83\x41", 1, 0},
    {"half-width katakana", "\xB1\xB2", 2, 0},
    {"four-byte UTF-8", "\xF0\x9F\x98\x80", 0, 1},
    {"overlong", "\xC0\xAF", 2, 0},
    {"surrogate", "\xED\xA0\x80", 3, 1},
    {"above U+10FFFF", "\xF4\x90\x80\x80", 4, 2},
    {"cut at the end", "a\xE3\x82", 2, 0},
    {"unmapped pair 85 40", "\x85\x40", 1, 1},
    {"NEC special ① 87 40", "\x87\x40", 1, 0},
    {"user-defined F0 40", "\xF0\x40", 1, 0},
    {"bytes never in code page 932", std::string("\x80\xA0\xFD\xFE\xFF", 5), 5, 5},
    {"lead byte at the end", "a\x81", 1, 1},
    {"lead byte before a control", "\x81\x0D", 1, 1},
};

TEST(EncodingValidator, CountsWhatIsNoCharacter) {
  const EncodingValidator utf8(ImportEncoding::Utf8), cp932(ImportEncoding::Cp932);
  for (const EncodingCase& c : kCases) {
    EXPECT_EQ(utf8.CountInvalid(c.bytes), c.utf8) << c.what;
    EXPECT_EQ(cp932.CountInvalid(c.bytes), c.cp932) << c.what;
  }
}

}  // namespace
