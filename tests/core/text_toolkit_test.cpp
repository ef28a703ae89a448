// The shared text rules: ASCII case, numbers with their limits, the strict UTF-8 validator.
#include "text_toolkit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AsciiCase, ChangesOnlyTheAsciiLetters) {
  const std::string mixed = "Fanblogs.JP/ÀÉ/画像/ｶﾞｿﾞｳ@[Z`a{z]";
  EXPECT_EQ(AsciiLowered(mixed), "fanblogs.jp/ÀÉ/画像/ｶﾞｿﾞｳ@[z`a{z]");
  EXPECT_EQ(AsciiUppered(mixed), "FANBLOGS.JP/ÀÉ/画像/ｶﾞｿﾞｳ@[Z`A{Z]");
  for (int b = 0x80; b <= 0xFF; ++b) {  // no byte of a UTF-8 or code page 932 character moves
    EXPECT_EQ(AsciiLower(static_cast<char>(b)), static_cast<char>(b));
    EXPECT_EQ(AsciiUpper(static_cast<char>(b)), static_cast<char>(b));
  }
  EXPECT_TRUE(EqualsIgnoringAsciiCase("Content-Length", "content-LENGTH"));
  EXPECT_FALSE(EqualsIgnoringAsciiCase("Content-Length", "Content-Lengt"));
  EXPECT_FALSE(EqualsIgnoringAsciiCase("@", "`"));  // one bit apart, not letters
  EXPECT_FALSE(EqualsIgnoringAsciiCase("\xC3\x80", "\xC3\xA0"));  // À and à: not ASCII
}

struct NumberCase {
  const char* name;
  std::string_view digits;
  std::uint64_t largest;
  std::optional<std::uint64_t> decimal;
  std::optional<std::uint64_t> hex;
};

void PrintTo(const NumberCase& row, std::ostream* out) { *out << row.name; }

class NumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberTest, ReadsDigitsOnlyWithinTheLimit) {
  EXPECT_EQ(DecimalNumber(GetParam().digits, GetParam().largest), GetParam().decimal);
  EXPECT_EQ(HexNumber(GetParam().digits, GetParam().largest), GetParam().hex);
}

constexpr std::uint64_t kAll = UINT64_MAX;

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberTest,
    testing::Values(NumberCase{"zero", "0", kAll, 0, 0},
                    NumberCase{"leading_zeros", "0042", kAll, 42, 0x42},
                    NumberCase{"empty", "", kAll, std::nullopt, std::nullopt},
                    NumberCase{"sign", "+1", kAll, std::nullopt, std::nullopt},
                    NumberCase{"minus", "-1", kAll, std::nullopt, std::nullopt},
                    NumberCase{"blank", " 1", kAll, std::nullopt, std::nullopt},
                    NumberCase{"trailing_blank", "1 ", kAll, std::nullopt, std::nullopt},
                    NumberCase{"full_width_digit", "１", kAll, std::nullopt, std::nullopt},
                    NumberCase{"hex_letters", "fF", kAll, std::nullopt, 255},
                    NumberCase{"past_f", "g", kAll, std::nullopt, std::nullopt},
                    NumberCase{"largest_uint64", "18446744073709551615", kAll, kAll, std::nullopt},
                    NumberCase{"one_past_uint64", "18446744073709551616", kAll, std::nullopt, std::nullopt},
                    NumberCase{"wraps_to_small", "18446744073709551626", kAll, std::nullopt, std::nullopt},
                    NumberCase{"hex_largest", "ffffffffffffffff", kAll, std::nullopt, kAll},
                    NumberCase{"hex_one_past", "10000000000000000", kAll, 10000000000000000u, std::nullopt},
                    NumberCase{"at_limit", "65535", 65535, 65535, std::nullopt},
                    NumberCase{"past_limit", "65536", 65535, std::nullopt, std::nullopt},
                    NumberCase{"digit_past_small_limit", "9", 5, std::nullopt, std::nullopt},
                    NumberCase{"zero_limit", "0", 0, 0, 0}),
    [](const testing::TestParamInfo<NumberCase>& param) { return std::string(param.param.name); });

TEST(HexDigit, ReadsEachOfTheTwentyTwo) {
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const int expected = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    EXPECT_EQ(HexDigitOf(c), expected) << b;
  }
}

struct Utf8Case {
  const char* name;
  std::string bytes;
  bool valid;
};

void PrintTo(const Utf8Case& row, std::ostream* out) { *out << row.name; }

class Utf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, AcceptsOnlyShortestFormsOfScalarValues) {
  EXPECT_EQ(IsValidUtf8(GetParam().bytes), GetParam().valid);
  // The same answer with the bytes behind a run of ASCII longer than one eight-byte step.
  EXPECT_EQ(IsValidUtf8("0123456789abcdef" + GetParam().bytes), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Test,
    testing::Values(Utf8Case{"empty", "", true},
                    Utf8Case{"ascii_with_nul", std::string("a\0b", 3), true},
                    Utf8Case{"two_bytes_least", "\xC2\x80", true},
                    Utf8Case{"three_bytes", "画像／ｶﾞｿﾞｳ", true},
                    Utf8Case{"four_bytes", "\xF0\x9F\x98\x80", true},
                    Utf8Case{"replacement_character", std::string(kReplacementCharacterUtf8), true},
                    Utf8Case{"last_scalar", "\xF4\x8F\xBF\xBF", true},
                    Utf8Case{"before_surrogates", "\xED\x9F\xBF", true},
                    Utf8Case{"after_surrogates", "\xEE\x80\x80", true},
                    Utf8Case{"overlong_slash", "\xC0\xAF", false},
                    Utf8Case{"overlong_c1", "\xC1\xBF", false},
                    Utf8Case{"overlong_three", "\xE0\x80\xAF", false},
                    Utf8Case{"overlong_four", "\xF0\x80\x80\xAF", false},
                    Utf8Case{"first_surrogate", "\xED\xA0\x80", false},
                    Utf8Case{"last_surrogate", "\xED\xBF\xBF", false},
                    Utf8Case{"past_10ffff", "\xF4\x90\x80\x80", false},
                    Utf8Case{"f5_lead", "\xF5\x80\x80\x80", false},
                    Utf8Case{"ff", "\xFF", false},
                    Utf8Case{"lone_trail", "\x80", false},
                    Utf8Case{"cut_off", "\xE7\x94", false},
                    Utf8Case{"trail_missing_mid", "\xE7" "a\xBB", false},
                    Utf8Case{"cp932", "\x89\xE6\x91\x9C", false}),
    [](const testing::TestParamInfo<Utf8Case>& param) { return std::string(param.param.name); });

TEST(Utf8Character, GivesTheLengthOfEachKind) {
  const auto length = [](std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    return Utf8CharacterLength(p, p + s.size());
  };
  EXPECT_EQ(length("a"), 1u);
  EXPECT_EQ(length("\xC3\xA9x"), 2u);
  EXPECT_EQ(length("画x"), 3u);
  EXPECT_EQ(length("\xF0\x9F\x98\x80x"), 4u);
  EXPECT_EQ(length("\xF0\x9F\x98"), 0u);
}

TEST(SkipAscii, StopsAtTheFirstHighByteAtAnyOffset) {
  for (std::size_t at = 0; at <= 20; ++at) {
    std::string text(20, 'a');
    if (at < text.size()) text[at] = '\x80';
    EXPECT_EQ(SkipAscii(text.data(), text.data() + text.size()) - text.data(), static_cast<std::ptrdiff_t>(at));
  }
}

}  // namespace
