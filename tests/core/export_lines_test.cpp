// The export's line copies against ReadTextLine plus a terminator per line, for every small text and block size.
#include "export_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "scratch_directory.h"
#include "text_line_reader.h"

namespace {

// What a line-by-line export writes: every line that ReadTextLine yields, decoded for UTF-8,
// then the terminator.
std::string LineByLine(const std::string& path, bool utf8) {
  InputFile in;
  EXPECT_TRUE(in.Open(path));
  TextLineReader reader(in, 7);
  Cp932ToUtf8 decoder;
  std::string expected;
  std::string line;
  while (reader.ReadTextLine(line) == LineRead::Line) {
    if (utf8) {
      decoder.Append(line, expected);
      expected += "\n";
    } else {
      expected += line + "\r\n";
    }
  }
  return expected;
}

std::string Copied(const std::string& path, bool utf8, std::size_t blockSize) {
  InputFile in;
  OutputFile out(4);
  Cp932ToUtf8 decoder;
  EXPECT_TRUE(in.Open(path));
  EXPECT_TRUE(out.Open("out"));
  const LineCopyOutcome outcome =
      utf8 ? ConvertLinesToUtf8(in, out, decoder, blockSize) : CopyLinesWithCrLf(in, out, blockSize);
  EXPECT_EQ(outcome, LineCopyOutcome::Copied);
  EXPECT_TRUE(out.Close());
  return ReadBytes("out");
}

// Every text of up to five bytes over "a", CR, LF and the lead byte 0x82 (which pairs with "a"
// and with itself, and is no character before CR or LF), so that every terminator, every CR LF
// and every double-byte character meets every block boundary.
TEST(ExportLines, SameAsLineByLineForEveryShortTextAndBlockSize) {
  ScratchDirectory dir;
  const char alphabet[] = {'a', '\r', '\n', '\x82'};
  for (int length = 0; length <= 5; ++length) {
    int combinations = 1;
    for (int i = 0; i < length; ++i) combinations *= 4;
    for (int n = 0; n < combinations; ++n) {
      std::string text;
      for (int i = 0, rest = n; i < length; ++i, rest /= 4) text += alphabet[rest % 4];
      WriteBytes("in", text);
      for (bool utf8 : {false, true}) {
        const std::string expected = LineByLine("in", utf8);
        for (std::size_t blockSize : {1, 2, 3, 64}) {
          ASSERT_EQ(Copied("in", utf8, blockSize), expected)
              << ::testing::PrintToString(text) << (utf8 ? " UTF-8" : " Shift_JIS") << " block " << blockSize;
        }
      }
    }
  }
}

TEST(ExportLines, DoubleByteTextAndLinesLongerThanABlock) {
  ScratchDirectory dir;
  std::string head;
  for (int i = 0; i < 1500; ++i) head += "\x82\xA0";  // あ, 3000 bytes
  const std::string tail(5000, 'x');
  WriteBytes("in", head + "\r\n\x83\x5C\r\x81\r\n" + tail);
  EXPECT_EQ(Copied("in", false, 1024), head + "\r\n\x83\x5C\r\n\x81\r\n" + tail + "\r\n");
  std::string utf8Head;
  for (int i = 0; i < 1500; ++i) utf8Head += "\u3042";
  EXPECT_EQ(Copied("in", true, 1023), utf8Head + "\n\u30BD\n\uFFFD\n" + tail + "\n");
}

TEST(ExportLines, ReadFailureIsReported) {
  ScratchDirectory dir;
  std::filesystem::create_directory("folder");
  for (bool utf8 : {false, true}) {
    InputFile in;
    OutputFile out;
    Cp932ToUtf8 decoder;
#ifdef _WIN32  // Windows does not open a folder as a file at all: the export finds that before reading
    ASSERT_FALSE(in.Open("folder"));
    continue;
#endif
    ASSERT_TRUE(in.Open("folder"));  // opens on this system; reading it fails
    ASSERT_TRUE(out.Open("out"));
    EXPECT_EQ(utf8 ? ConvertLinesToUtf8(in, out, decoder) : CopyLinesWithCrLf(in, out), LineCopyOutcome::ReadFailed);
  }
}

}  // namespace
