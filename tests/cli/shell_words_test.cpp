// The words of a suggested command line, quoted so that the line pastes into the platform's shell.
#include "shell_words.h"

#include <gtest/gtest.h>

namespace {

// Both quoting rules are called directly, so a build on either platform checks both; only
// ShellWord depends on the platform.
TEST(ShellWords, QuotedOnlyWhereTheShellNeedsIt) {
  struct Case {
    const char* word;
    const char* posix;
    const char* windows;
  };
  // Inside POSIX single quotes nothing can be escaped, so it's closes the quote, adds \' and
  // reopens it: 'it'\''s'. A backslash forces quotes only in the POSIX form. The empty word needs
  // quotes, or the shell would drop the argument.
  const Case cases[] = {
      {"dl/fanblogs.jp/ponsuke", "dl/fanblogs.jp/ponsuke", "dl/fanblogs.jp/ponsuke"},
      {"127.0.0.1+8080", "127.0.0.1+8080", "127.0.0.1+8080"},
      {"https://fanblogs.jp/ponsuke/", "https://fanblogs.jp/ponsuke/", "https://fanblogs.jp/ponsuke/"},
      {"D:\\ブログ\\dl", "'D:\\ブログ\\dl'", "D:\\ブログ\\dl"},
      {"ブログ/画像", "ブログ/画像", "ブログ/画像"},
      {"my blog", "'my blog'", "\"my blog\""},
      {"it's", "'it'\\''s'", "\"it's\""},
      {"a&b", "'a&b'", "\"a&b\""},
      {"$HOME", "'$HOME'", "\"$HOME\""},
      {"a;rm -rf x", "'a;rm -rf x'", "\"a;rm -rf x\""},
      {"-", "-", "-"},
      {"", "''", "\"\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PosixShellWord(c.word), c.posix) << c.word;
    EXPECT_EQ(WindowsShellWord(c.word), c.windows) << c.word;
  }
#ifdef _WIN32
  EXPECT_EQ(ShellWord("my blog"), "\"my blog\"");
#else
  EXPECT_EQ(ShellWord("my blog"), "'my blog'");
#endif
}

}  // namespace
