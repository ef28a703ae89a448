// The export's line copies against ReadTextLine plus a terminator per line, for every small text, block size and terminator.
#include "export_lines.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "scratch_directory.h"
#include "text_line_reader.h"

namespace {

// The terminators of the destination table, and ones no row has yet, which the copies must
// write as given: the CR LF fast path must not leak into them.
const char* const kTerminators[] = {"\r\n", "\n", "\r", "<br>\r\n"};

// What a line-by-line export writes: every line that ReadTextLine yields, decoded for UTF-8,
// then the terminator.
std::string LineByLine(const std::string& path, bool utf8, std::string_view terminator) {
  InputFile in;
  EXPECT_TRUE(in.Open(path));
  TextLineReader reader(in, 7);
  Cp932ToUtf8 decoder;
  std::string expected;
  std::string line;
  while (reader.ReadTextLine(line) == LineRead::Line) {
    if (utf8) {
      decoder.Append(line, expected);
    } else {
      expected += line;
    }
    expected += terminator;
  }
  return expected;
}

std::string Copied(const std::string& path, bool utf8, std::string_view terminator, std::size_t blockSize,
                   std::size_t mapSize = 0) {
  InputFile in;
  OutputFile out(4);
  Cp932ToUtf8 decoder;
  EXPECT_TRUE(in.Open(path));
  EXPECT_TRUE(out.Open("out"));
  const LineCopyOutcome outcome =
      utf8 ? ConvertLinesToUtf8(in, out, decoder, terminator, blockSize)
           : CopyLines(in, out, terminator, blockSize, mapSize);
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
        for (std::string_view terminator : kTerminators) {
          const std::string expected = LineByLine("in", utf8, terminator);
          for (std::size_t blockSize : {1, 2, 3, 64}) {
            ASSERT_EQ(Copied("in", utf8, terminator, blockSize), expected)
                << ::testing::PrintToString(text) << (utf8 ? " UTF-8" : " Shift_JIS") << " terminator "
                << ::testing::PrintToString(std::string(terminator)) << " block " << blockSize;
          }
        }
      }
    }
  }
}

// Long CR LF text, as merged files are, with one lone CR or lone LF at every place: the CR LF
// copy skips such text many bytes at a time and must still stop at the one line end to mend.
TEST(ExportLines, OneOddLineEndAnywhereInLongCrLfText) {
  ScratchDirectory dir;
  std::string base;
  for (int i = 0; base.size() < 300; ++i) base += std::string(static_cast<std::size_t>(i % 7), 'x') + "\r\n";
  for (const char odd : {'\r', '\n'}) {
    for (std::size_t at = 0; at <= base.size(); ++at) {
      std::string text = base;
      text.insert(at, 1, odd);
      WriteBytes("in", text);
      const std::string expected = LineByLine("in", false, "\r\n");
      for (std::size_t blockSize : {64, 100, 4096}) {
        ASSERT_EQ(Copied("in", false, "\r\n", blockSize), expected)
            << ::testing::PrintToString(odd) << " at " << at << " block " << blockSize;
      }
    }
  }
}

// The same through windows mapped from the file, one page each, with the odd line end, and CR LF
// cut by a window's end, next to every page boundary.
TEST(ExportLines, MappedWindowsCopyAsReadBlocksDo) {
  ScratchDirectory dir;
#ifdef _WIN32  // no mapped windows on Windows: the copy reads blocks there, which must give the same
  const std::size_t page = 4096;
#else
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
  std::string base;
  for (int i = 0; base.size() < 3 * page + 10; ++i) base += std::string(static_cast<std::size_t>(i % 11), 'x') + "\r\n";
  for (const char odd : {'\r', '\n'}) {
    for (std::size_t boundary = page; boundary < base.size(); boundary += page) {
      for (std::size_t at = boundary - 3; at <= boundary + 3; ++at) {
        std::string text = base;
        text.insert(at, 1, odd);
        WriteBytes("in", text);
        for (const char* terminator : {"\r\n", "\n"}) {
          ASSERT_EQ(Copied("in", false, terminator, 64, page), LineByLine("in", false, terminator))
              << ::testing::PrintToString(odd) << " at " << at << " terminator " << ::testing::PrintToString(std::string(terminator));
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
  EXPECT_EQ(Copied("in", false, "\r\n", 1024), head + "\r\n\x83\x5C\r\n\x81\r\n" + tail + "\r\n");
  EXPECT_EQ(Copied("in", false, "\n", 1024), head + "\n\x83\x5C\n\x81\n" + tail + "\n");
  std::string utf8Head;
  for (int i = 0; i < 1500; ++i) utf8Head += "\u3042";
  EXPECT_EQ(Copied("in", true, "\n", 1023), utf8Head + "\n\u30BD\n\uFFFD\n" + tail + "\n");
  EXPECT_EQ(Copied("in", true, "\r\n", 1023), utf8Head + "\r\n\u30BD\r\n\uFFFD\r\n" + tail + "\r\n");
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
    EXPECT_EQ(utf8 ? ConvertLinesToUtf8(in, out, decoder, "\n") : CopyLines(in, out, "\r\n"), LineCopyOutcome::ReadFailed);
  }
}

}  // namespace
