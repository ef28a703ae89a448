// PageWatch fed the reader's blocks finds what it finds line by line: the same pages, the same first line.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "page_findings.h"
#include "scratch_directory.h"
#include "text_encoding_check.h"
#include "text_line_reader.h"

namespace {

// The first line with bytes that are no character of code page 932, 0 for none, as the merge
// reads the page: by its line-end rule and with the given block size. With blocks, the watch
// tests the blocks first and lines only where a block holds such bytes; without, every line.
// The page is the file "0" of the current directory.
std::uint64_t FirstInvalidLine(const std::string& bytes, std::size_t blockSize, bool withBlocks) {
  WriteBytes("0", bytes);
  InputFile file;
  EXPECT_TRUE(file.Open("0"));
  TextLineReader reader(file, blockSize, LineEndRule::CrLfCrOrLf);
  PageWatch watch;
  watch.Start();
  if (withBlocks) reader.WatchBlocks([&watch](std::string_view block) { watch.Block(block); });
  std::string_view line;
  while (reader.ReadTextLineView(line) == LineRead::Line) watch.Line(line);
  std::vector<PageFinding> findings;
  watch.Finish("0", findings);
  for (const PageFinding& finding : findings)
    if (finding.kind == PageFindingKind::NotCp932) return finding.line;
  return 0;
}

const std::size_t kBlockSizes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 17, 4096};

struct Case {
  const char* what;
  std::string bytes;
  std::uint64_t line;  // the first line with such bytes, 0 for none
};

const std::vector<Case> kCases = {
    {"clean Japanese text", "TITLE: \x93\xfa\x8b\x4c\r\n<p>\x82\xa0\x82\xa2\x83\x5c\xb1</p>\r\n--------\r\n", 0},
    {"a byte that starts nothing", "a\r\nb\r\nc\xff\r\n", 3},
    {"a lead byte cut off by CR LF", "\x82\xa0\r\n\x82\r\n\x82\xa0\r\n", 2},
    {"a lead byte cut off by a lone LF", "a\nb\x82\nc\n", 2},
    {"a lead byte cut off by a lone CR", "a\rb\rc\x88\r", 3},
    {"a lead byte at the very end", "a\r\n\x82\xa0\x82", 2},
    {"a pair with no character", "a\r\nb\r\nc\r\n\x82\xa0\x85\x40\r\n", 4},
    {"a trail byte after a line end stands alone", "\x82\xa0\r\n\x40\xa0\r\n", 2},
    {"only the first of two lines", "\x82\xa0\r\n\x80\r\n\xfd\r\n", 2},
    {"a long clean line, then a bad one",
     std::string(40, 'x') + "\x93\xfa\x8b\x4c\x93\xfa\x8b\x4c\x93\xfa\x8b\x4c\r\n\x82\xa0\xa0\r\n", 2},
    {"mixed line ends", "a\r\n\nb\r\r\n\x81\x40\n\xa0", 6},
};

TEST(PageWatchBlocks, TheFirstLineAtEveryBlockSize) {
  ScratchDirectory dir;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FirstInvalidLine(c.bytes, 4096, false), c.line);
    for (const std::size_t size : kBlockSizes) {
      SCOPED_TRACE(size);
      EXPECT_EQ(FirstInvalidLine(c.bytes, size, true), c.line);
    }
  }
}

// Pages of bytes that make and break characters, line ends among them: blocks cut them anywhere,
// also between a lead and its trail byte, and inside a line ending in CR LF.
TEST(PageWatchBlocks, AgreesWithTheLineByLineTestOnGeneratedPages) {
  const std::vector<std::string> pieces = {
      "a",    "<p>", "\r\n",     "\n",       "\r",       "\x82\xa0", "\x83\x5c", "\x93\xfa", "\x81\x40",
      "\xb1", "\x82", "\x40",    "\xa0",     "\x80",     "\xff",     "\x85\x40", "\x82\x7f", "\xfc\x4b"};
  ScratchDirectory dir;
  const EncodingValidator cp932(ImportEncoding::Cp932);
  std::mt19937 random(932);
  std::size_t found = 0;
  for (int page = 0; page < 200; ++page) {
    std::string bytes;
    const std::size_t count = 1 + random() % 40;
    for (std::size_t i = 0; i < count; ++i) {
      // Mostly characters, now and then a byte that may start none.
      const std::size_t pick = random() % 4 ? random() % 10 : random() % pieces.size();
      bytes += pieces[pick];
    }
    SCOPED_TRACE(testing::PrintToString(bytes));
    ASSERT_EQ(cp932.HasInvalid(bytes), cp932.CountInvalid(bytes) != 0);
    const std::uint64_t expected = FirstInvalidLine(bytes, 4096, false);
    found += expected != 0;
    for (const std::size_t size : kBlockSizes) {
      SCOPED_TRACE(size);
      ASSERT_EQ(FirstInvalidLine(bytes, size, true), expected);
    }
  }
  EXPECT_GT(found, 30U);  // the pages hold clean ones and bad ones
  EXPECT_LT(found, 170U);
}

}  // namespace
