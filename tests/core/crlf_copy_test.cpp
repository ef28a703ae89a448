// CopyLinesWithCrLf: the same bytes as ReadTextLine plus CR LF per line, for every small text and block size.
#include "crlf_copy.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"
#include "text_line_reader.h"

namespace {

// What the line-by-line export writes: every line that ReadTextLine yields, then CR LF.
std::string LineByLine(const std::string& path) {
  InputFile in;
  EXPECT_TRUE(in.Open(path));
  TextLineReader reader(in, 7);
  std::string expected;
  std::string line;
  while (reader.ReadTextLine(line) == LineRead::Line) expected += line + "\r\n";
  return expected;
}

std::string Copied(const std::string& path, std::size_t blockSize) {
  InputFile in;
  OutputFile out(4);
  EXPECT_TRUE(in.Open(path));
  EXPECT_TRUE(out.Open("out"));
  EXPECT_EQ(CopyLinesWithCrLf(in, out, blockSize), CrLfCopyOutcome::Copied);
  EXPECT_TRUE(out.Close());
  return ReadBytes("out");
}

// Every text of up to six bytes over "a", CR and LF, so every terminator and every CR LF
// meets every block boundary.
TEST(CopyLinesWithCrLf, SameAsLineByLineForEveryShortTextAndBlockSize) {
  ScratchDirectory dir;
  const char alphabet[] = {'a', '\r', '\n'};
  for (int length = 0; length <= 6; ++length) {
    int combinations = 1;
    for (int i = 0; i < length; ++i) combinations *= 3;
    for (int n = 0; n < combinations; ++n) {
      std::string text;
      for (int i = 0, rest = n; i < length; ++i, rest /= 3) text += alphabet[rest % 3];
      WriteBytes("in", text);
      const std::string expected = LineByLine("in");
      for (std::size_t blockSize : {1, 2, 3, 64}) {
        ASSERT_EQ(Copied("in", blockSize), expected) << ::testing::PrintToString(text) << " block " << blockSize;
      }
    }
  }
}

TEST(CopyLinesWithCrLf, DoubleByteTextAndLinesLongerThanABlock) {
  ScratchDirectory dir;
  const std::string head(3000, '\x82');
  const std::string tail(5000, 'x');
  WriteBytes("in", head + "\r\n\x83\x5C\r\x81\r\n" + tail);
  const std::string expected = head + "\r\n\x83\x5C\r\n\x81\r\n" + tail + "\r\n";
  EXPECT_EQ(Copied("in", 1024), expected);
  EXPECT_EQ(LineByLine("in"), expected);
}

TEST(CopyLinesWithCrLf, ReadFailureIsReported) {
  ScratchDirectory dir;
  std::filesystem::create_directory("folder");
  InputFile in;
  OutputFile out;
  ASSERT_TRUE(in.Open("folder"));  // opens on this system; reading it fails
  ASSERT_TRUE(out.Open("out"));
  EXPECT_EQ(CopyLinesWithCrLf(in, out), CrLfCopyOutcome::ReadFailed);
}

}  // namespace
