// EscapedText: what a server says is printed with its control characters and stray bytes escaped, the rest untouched.
#include "escaped_text.h"

#include <gtest/gtest.h>

namespace {

// Runs a table of inputs through EscapedText and compares each result byte for byte; every row
// becomes its own named test.
struct EscapeCase {
  const char* name;
  std::string text;
  std::string escaped;
};

// GoogleTest finds this by argument-dependent lookup, so it must share the namespace of
// EscapeCase; failures then show the row's name.
void PrintTo(const EscapeCase& row, std::ostream* out) { *out << row.name; }

class EscapedTextTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(EscapedTextTest, EscapesWhatATerminalOrARecordWouldActOn) {
  EXPECT_EQ(EscapedText(GetParam().text), GetParam().escaped);
}

// Names become test suffixes, so they must be unique and hold only letters, digits and
// underscores. C2 9B is valid UTF-8 for the control U+009B, so both bytes are escaped, while C2 A0
// stays. Backslashes are not doubled, so escaped output cannot be reversed unambiguously.
INSTANTIATE_TEST_SUITE_P(
    Cases, EscapedTextTest,
    testing::Values(
        EscapeCase{"plain", "image/jpeg; charset=utf-8", "image/jpeg; charset=utf-8"},
        EscapeCase{"title_sequence", "text/html\x1b]0;owned\x07", "text/html\\x1b]0;owned\\x07"},
        EscapeCase{"clear_screen", "\x1b[2J/x.png", "\\x1b[2J/x.png"},
        EscapeCase{"line_ends_and_tab", "a\r\nb\tc", "a\\x0d\\x0ab\\x09c"},
        EscapeCase{"nul_and_del", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
        EscapeCase{"japanese_kept", "画像／ｶﾞｿﾞｳ　です", "画像／ｶﾞｿﾞｳ　です"},
        EscapeCase{"c1_csi_in_utf8", "x\xc2\x9b" "2Jy", "x\\xc2\\x9b2Jy"},
        EscapeCase{"latin1_after_c1_kept", "\xc2\xa0\xc3\xa9", "\xc2\xa0\xc3\xa9"},
        EscapeCase{"stray_bytes", "a\x9b\xff\xc3", "a\\x9b\\xff\\xc3"},
        EscapeCase{"overlong_escape", "\xc0\x9b", "\\xc0\\x9b"},
        EscapeCase{"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        EscapeCase{"backslash_kept", "C:\\dir\\x1b", "C:\\dir\\x1b"},
        EscapeCase{"four_byte_kept", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"}),
    [](const testing::TestParamInfo<EscapeCase>& param) { return std::string(param.param.name); });

}  // namespace
