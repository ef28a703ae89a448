// Cp932ToUtf8: Windows' mapping, ASCII passed through, invalid bytes as U+FFFD, and agreement with ICU's own parse.
#include "cp932_utf8.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ustring.h>
#endif

#include <random>
#include <string>
#include <vector>

namespace {

std::string Decode(std::string_view bytes) {
  Cp932ToUtf8 decoder;
  EXPECT_TRUE(decoder.ok()) << decoder.error();
  std::string out;
  decoder.Append(bytes, out);
  return out;
}

struct DecodeCase {
  const char* what;
  std::string bytes;
  std::string utf8;
};

const std::vector<DecodeCase> kCases = {
    {"empty", "", ""},
    {"ASCII", "<p src=\"/a\">~\\</p>", "<p src=\"/a\">~\\</p>"},
    {"controls that ICU's table swaps pass unchanged", "\x1A\x1C\x7F", "\x1A\x1C\x7F"},
    {"NUL and LF pass unchanged", std::string("a\0\nb", 4), std::string("a\0\nb", 4)},
    {"Windows' wave dash, backslash and circled one", "\x81\x60\x81\x5F\x87\x40", "\uFF5E\uFF3C\u2460"},
    {"NEC and IBM extensions", "\xED\x40\xFA\x40", "\u7E8A\u2170"},
    {"trail byte in the ASCII range stays with its lead", "\x83\x5C\x95\x5C", "\u30BD\u8868"},
    {"half-width katakana", "\xB1\xDF", "\uFF71\uFF9F"},
    {"user-defined area", "\xF0\x40", "\uE000"},
    {"single bytes that are no character", "\x80\xA0\xFD\xFE\xFF", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"lead byte at the end", "a\x81", "a\uFFFD"},
    {"lead byte before a byte that is no trail", "\x81 \x81\x7F", "\uFFFD \uFFFD\x7F"},
    {"unassigned pair is one character", "\x85\x40" "a", "\uFFFD" "a"},
    {"mixed text", "TITLE: \x82\xA0\x82\xA2\r", "TITLE: \u3042\u3044\r"},
};

TEST(Cp932ToUtf8, DecodesAsWindowsDoes) {
  for (const DecodeCase& c : kCases) EXPECT_EQ(Decode(c.bytes), c.utf8) << c.what;
}

TEST(Cp932ToUtf8, AppendsAfterWhatIsThere) {
  Cp932ToUtf8 decoder;
  std::string out = "x";
  decoder.Append("\x82\xA0", out);
  decoder.Append("\x81", out);  // a lead byte cut off at the end does not reach into the next call
  decoder.Append("\x40", out);
  EXPECT_EQ(out, "x\u3042\uFFFD@");
}

struct WholeCase {
  std::string bytes;
  std::size_t taken;
  std::string utf8;
};

// A piece of a longer text keeps back only a lead byte that is cut off at its very end.
TEST(Cp932ToUtf8, AppendWholeKeepsBackOnlyACutLeadByte) {
  const std::vector<WholeCase> cases = {
      {"", 0, ""},
      {"a\x82", 1, "a"},
      {"\x82\xA0\x82", 2, "\u3042"},
      {"\x82\x82", 2, "\uFF42"},  // the second 0x82 is a trail byte, not a cut lead
      {"\x82\x82\x82", 2, "\uFF42"},
      {"\xB1", 1, "\uFF71"},  // half-width kana is a whole character
      {"\x80", 1, "\uFFFD"},  // no lead byte: nothing to wait for
      {"\x82 ", 2, "\uFFFD "},
  };
  for (const WholeCase& c : cases) {
    Cp932ToUtf8 decoder;
    std::string out;
    EXPECT_EQ(decoder.AppendWhole(c.bytes, out), c.taken) << ::testing::PrintToString(c.bytes);
    EXPECT_EQ(out, c.utf8) << ::testing::PrintToString(c.bytes);
  }
}

#ifndef _WIN32  // agreement with ICU's own parse; on Windows the committed fixture holds ICU's results
void WriteReplacement(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                      UConverterCallbackReason reason, UErrorCode* status) {
  if (reason > UCNV_IRREGULAR) return;
  static const UChar kReplacement = 0xFFFD;
  *status = U_ZERO_ERROR;
  ucnv_cbToUWriteUChars(args, &kReplacement, 1, 0, status);
}

// ICU converting the whole text in one call: the parse that cutting at ASCII bytes must not change.
std::string IcuWhole(UConverter* converter, const std::string& bytes) {
  std::vector<UChar> units(bytes.size() + 1);
  UErrorCode status = U_ZERO_ERROR;
  ucnv_resetToUnicode(converter);
  const int32_t count = ucnv_toUChars(converter, units.data(), static_cast<int32_t>(units.size()), bytes.data(),
                                      static_cast<int32_t>(bytes.size()), &status);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  std::string utf8(static_cast<std::size_t>(count) * 3 + 1, '\0');
  int32_t length = 0;
  u_strToUTF8(utf8.data(), static_cast<int32_t>(utf8.size()), &length, units.data(), count, &status);
  utf8.resize(static_cast<std::size_t>(length));
  return utf8;
}

// Random text weighted towards lead bytes, trail bytes in the ASCII range and invalid bytes,
// where a cut between runs could split what ICU reads as one character.
TEST(Cp932ToUtf8, SameAsIcuOnTheWholeTextForRandomBytes) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open("windows-31j", &status);
  ASSERT_TRUE(U_SUCCESS(status));
  ucnv_setToUCallBack(converter, WriteReplacement, nullptr, nullptr, nullptr, &status);
  const unsigned char interesting[] = {0x20, 0x3F, 0x40, 0x41, 0x5C, 0x7E, 0x80, 0x81, 0x82, 0x85, 0x9F, 0xA0,
                                       0xA1, 0xDF, 0xE0, 0xEA, 0xEB, 0xED, 0xF0, 0xFA, 0xFC, 0xFD, 0xFF};
  std::mt19937 random(932);
  std::uniform_int_distribution<int> length(1, 12);
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof interesting));
  std::uniform_int_distribution<int> any(0, 255);
  for (int round = 0; round < 50000; ++round) {
    std::string bytes;
    for (int n = length(random); n > 0; --n) {
      const int choice = pick(random);
      int b = choice < static_cast<int>(sizeof interesting) ? interesting[choice] : any(random);
      if (b == 0x1A || b == 0x1C || b == 0x7F) b = 0x41;  // ICU's table differs from code page 932 there
      bytes += static_cast<char>(b);
    }
    ASSERT_EQ(Decode(bytes), IcuWhole(converter, bytes)) << ::testing::PrintToString(bytes);
  }
  ucnv_close(converter);
}
#endif

}  // namespace
