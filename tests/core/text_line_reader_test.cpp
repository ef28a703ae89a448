// ReadTextLine: line ends, empty lines, the end of the file, and terminators split between reads.
#include "text_line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scratch_directory.h"

namespace {

struct LinesCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> lines;      // by ReadTextLine's own rule, the export's
  std::vector<std::string> pageLines;  // by the merge's, where a lone LF ends a line too
};

enum class Way { Copy, View };

// Reads every line of bytes with the given buffer size; the last element is "<error>" on failure.
std::vector<std::string> ReadAll(const std::string& bytes, std::size_t bufferSize, Way way = Way::Copy,
                                 LineEndRule rule = LineEndRule::CrLfOrCr) {
  ScratchDirectory dir;
  WriteBytes("page", bytes);
  InputFile file;
  EXPECT_TRUE(file.Open("page"));
  TextLineReader reader(file, bufferSize, rule);
  std::vector<std::string> lines;
  std::string line;
  std::string_view view;
  for (;;) {
    const LineRead got = way == Way::Copy ? reader.ReadTextLine(line) : reader.ReadTextLineView(view);
    if (got == LineRead::End) break;
    if (got == LineRead::Error) {
      lines.push_back("<error>");
      break;
    }
    lines.push_back(way == Way::Copy ? line : std::string(view));
  }
  return lines;
}

const std::vector<LinesCase> kCases = {
    {"empty file", "", {}, {}},
    {"CR LF lines", "a\r\nb\r\n", {"a", "b"}, {"a", "b"}},
    {"last line without terminator", "a\r\nb", {"a", "b"}, {"a", "b"}},
    {"lone CR ends a line", "a\rb\r", {"a", "b"}, {"a", "b"}},
    {"lone LF", "a\nb\nc", {"a\nb\nc"}, {"a", "b", "c"}},
    {"LF only with final LF", "a\n", {"a\n"}, {"a"}},
    {"CR before CR LF is an empty line", "a\r\r\nb", {"a", "", "b"}, {"a", "", "b"}},
    {"LF before CR LF", "a\n\r\nb", {"a\n", "b"}, {"a", "", "b"}},
    {"empty lines", "\r\n\r\n", {"", ""}, {"", ""}},
    {"only CR", "\r", {""}, {""}},
    {"only LF", "\n", {"\n"}, {""}},
    {"LF CR", "\n\r", {"\n"}, {"", ""}},
    {"mixed ends", "a\r\nb\nc\rd\n\ne", {"a", "b\nc", "d\n\ne"}, {"a", "b", "c", "d", "", "e"}},
    {"double-byte text kept byte for byte", "\x83\x5c\x95\x5c\r\n\x81\r\n", {"\x83\x5c\x95\x5c", "\x81"},
     {"\x83\x5c\x95\x5c", "\x81"}},
    {"NUL bytes kept", std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}, {std::string("a\0b", 3)}},
};

TEST(ReadTextLine, SplitsLinesAtCrLfAndAtALoneCr) {
  for (const LinesCase& c : kCases) {
    EXPECT_EQ(ReadAll(c.bytes, 4096), c.lines) << c.what;
    EXPECT_EQ(ReadAll(c.bytes, 4096, Way::View), c.lines) << c.what << ", as views";
  }
}

TEST(ReadTextLine, ThePagesRuleSplitsAtALoneLfToo) {
  for (const LinesCase& c : kCases) {
    EXPECT_EQ(ReadAll(c.bytes, 4096, Way::Copy, LineEndRule::CrLfCrOrLf), c.pageLines) << c.what;
    EXPECT_EQ(ReadAll(c.bytes, 4096, Way::View, LineEndRule::CrLfCrOrLf), c.pageLines) << c.what << ", as views";
  }
}

// Every buffer size from 1 byte up puts each terminator, CR LF included, across a read boundary.
TEST(ReadTextLine, SameLinesWhateverTheBufferSize) {
  for (const LinesCase& c : kCases)
    for (std::size_t size = 1; size <= 8; ++size)
      for (const Way way : {Way::Copy, Way::View}) {
        const char* how = way == Way::View ? ", as views" : "";
        EXPECT_EQ(ReadAll(c.bytes, size, way), c.lines) << c.what << ", buffer " << size << how;
        EXPECT_EQ(ReadAll(c.bytes, size, way, LineEndRule::CrLfCrOrLf), c.pageLines)
            << c.what << ", buffer " << size << how << ", the page's rule";
      }
}

TEST(ReadTextLine, LongLineAcrossManyBuffers) {
  const std::string longLine(100000, 'x');
  EXPECT_EQ(ReadAll(longLine + "\r\n" + longLine, 4096), (std::vector<std::string>{longLine, longLine}));
  EXPECT_EQ(ReadAll("a\r\n" + longLine + "\r\nb", 4096, Way::View), (std::vector<std::string>{"a", longLine, "b"}));
  EXPECT_EQ(ReadAll("a\n" + longLine + "\nb", 4096, Way::View, LineEndRule::CrLfCrOrLf),
            (std::vector<std::string>{"a", longLine, "b"}));
}

// Short lines of both ends in turn, many to a block: each found where the one before it left off.
TEST(ReadTextLine, ManyShortLinesOfBothEndsInOneBlock) {
  std::string bytes;
  std::vector<std::string> lines;
  for (int i = 0; i < 3000; ++i) {
    lines.push_back(std::to_string(i));
    bytes += lines.back() + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
  }
  for (const Way way : {Way::Copy, Way::View})
    EXPECT_EQ(ReadAll(bytes, 64 * 1024, way, LineEndRule::CrLfCrOrLf), lines);
}

TEST(ReadTextLine, FolderFailsToRead) {
  ScratchDirectory dir;
  std::filesystem::create_directory("folder");
  InputFile file;
#ifdef _WIN32  // Windows does not open a folder as a file at all
  ASSERT_FALSE(file.Open("folder"));
  EXPECT_EQ(file.error(), kErrorIsFolder);
  return;
#endif
  ASSERT_TRUE(file.Open("folder")) << "opening a folder for reading succeeds on POSIX";
  TextLineReader reader(file, 64);
  std::string line;
  EXPECT_EQ(reader.ReadTextLine(line), LineRead::Error);
  EXPECT_NE(file.error(), 0);
}

}  // namespace

namespace {

// The merge reads page after page through one reader; nothing of one file may leak into the next,
// neither bytes nor where the reader last found a line end.
TEST(ReadTextLine, RestartReadsTheNextFileFromItsStart) {
  for (const LineEndRule rule : {LineEndRule::CrLfOrCr, LineEndRule::CrLfCrOrLf}) {
    SCOPED_TRACE(rule == LineEndRule::CrLfOrCr ? "ReadTextLine's rule" : "the page's rule");
    ScratchDirectory dir;
    WriteBytes("first", "a\r\nb\rleft over");
    WriteBytes("second", "\nc\r\n");
    InputFile file;
    ASSERT_TRUE(file.Open("first"));
    TextLineReader reader(file, 4, rule);
    std::string line;
    ASSERT_EQ(reader.ReadTextLine(line), LineRead::Line);
    EXPECT_EQ(line, "a");
    ASSERT_TRUE(file.Close());  // stops with bytes of the first file still in the buffer

    ASSERT_TRUE(file.Open("second"));
    reader.Restart();
    std::vector<std::string> lines;
    while (reader.ReadTextLine(line) == LineRead::Line) lines.push_back(line);
    const std::vector<std::string> expected =
        rule == LineEndRule::CrLfOrCr ? std::vector<std::string>{"\nc"} : std::vector<std::string>{"", "c"};
    EXPECT_EQ(lines, expected);

    ASSERT_TRUE(file.Close());
    WriteBytes("third", "d");
    ASSERT_TRUE(file.Open("third"));
    reader.Restart();  // after the end of the second file
    ASSERT_EQ(reader.ReadTextLine(line), LineRead::Line);
    EXPECT_EQ(line, "d");
    EXPECT_EQ(reader.ReadTextLine(line), LineRead::End);
  }
}

}  // namespace
