// ExportTemplate and PrepareTemplate: the template line by line, its length, and the placeholder replacement.
#include "export_template.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "message_lines.h"

namespace {

// One row of the expected template. The number counts from 1, so the row is compared with
// lines[number - 1].
struct TemplateLine {
  int number;
  std::string_view text;
  std::size_t chars;  // the line's length without its CR LF, counted independently of text
};

const TemplateLine kLines[] = {
    {1, "TITLE: {$BlogEntryTitle$}", 25},
    {2, "AUTHOR: {$BlogEntryWriterName$}", 31},
    {3, "PRIMARY CATEGORY: {$BlogEntryCategory$}", 39},
    {4, "DATE: {$BlogEntryDate format=\"%m/%d/%Y %H:%M:00\"$}", 50},
    {5, "STATUS: Publish", 15},
    {6, "ALLOW COMMENTS: 1", 17},
    {7, "ALLOW PINGS: 1", 14},
    {8, "CONVERT BREAKS: 0", 17},
    {9, "-----", 5},
    {10, "BODY:", 5},
    {11, "{$BlogEntryBody$}", 17},
    {12, "-----", 5},
    {13, "EXTENDED BODY:", 14},
    {14, "{$BlogEntryExtend$}", 19},
    {15, "-----", 5},
    {16, "EXCERPT:", 8},
    {17, "\x01", 1},
    {18, "-----<BlogComments>COMMENT:", 27},
    {19, "AUTHOR: {$BlogCommentAuthor$}", 29},
    {20, "EMAIL: ", 7},
    {21, "URL: ", 5},
    {22, "DATE: {$BlogCommentDate format=\"%m/%d/%Y %H:%M:00\"$}", 52},
    {23, "\x01", 1},
    {24, "{$BlogCommentBody$}", 19},
    {25, "-----</BlogComments><BlogPings>PING:", 36},
    {26, "TITLE: {$BlogPingTitle$}", 24},
    {27, "URL: {$BlogPingUrl$}", 20},
    {28, "IP: 127.0.0.1", 13},
    {29, "BLOG NAME: {$BlogPingBlogName$}", 31},
    {30, "DATE: {$BlogPingDate  format=\"%m/%d/%Y %H:%M:00\"$}", 50},
    {31, "{$BlogPingExcerpt$}", 19},
    {32, "-----</BlogPings>", 17},
    {33, "--------", 8},
};

TEST(ExportTemplate, LengthAndEnding) {
  // The total catches a lost or added byte even where the split into lines would hide it, such as
  // at the very end.
  EXPECT_EQ(ExportTemplate.size(), 711u);
  EXPECT_TRUE(ExportTemplate.ends_with("\r\n"));
  // One CR LF closes the last line; a second would add an empty line after "--------".
  EXPECT_FALSE(ExportTemplate.ends_with("\r\n\r\n"));
}

TEST(ExportTemplate, EveryLineWithItsLength) {
  const std::vector<std::string> lines = SplitCrLfLines(ExportTemplate);
  // Must stop the test on a mismatch, because the loop below indexes lines by the table's numbers
  // without a check of its own.
  ASSERT_EQ(lines.size(), std::size(kLines));
  for (const TemplateLine& expected : kLines) {
    const std::string& line = lines[static_cast<std::size_t>(expected.number - 1)];
    // The length is compared apart from the text, so a slip made alike in the template and in the
    // table's text still shows against the hand-written count.
    EXPECT_EQ(line.size(), expected.chars) << "line " << expected.number;
    EXPECT_EQ(line, expected.text) << "line " << expected.number;
  }
}

// 7-bit ASCII, no tab, and no control character but the CR LF pairs and the two placeholders.
TEST(ExportTemplate, OnlyPrintableAsciiBesidesLineEndsAndPlaceholders) {
  int placeholders = 0;
  for (std::size_t i = 0; i < ExportTemplate.size(); ++i) {
    const auto c = static_cast<unsigned char>(ExportTemplate[i]);
    if (c == '\r') {
      // Stops the test when CR is the last byte, since the next check reads the byte after it.
      ASSERT_LT(i + 1, ExportTemplate.size());
      EXPECT_EQ(ExportTemplate[i + 1], '\n') << "CR without LF at " << i;
    } else if (c == '\n') {
      EXPECT_EQ(ExportTemplate[i - 1], '\r') << "LF without CR at " << i;
    } else if (c == 0x01) {
      ++placeholders;
    } else {
      // int{c} makes a failure print the character's number, not a raw and perhaps invisible byte.
      EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "character " << int{c} << " at " << i;
    }
  }
  EXPECT_EQ(placeholders, 2);
}

TEST(PrepareTemplate, PreparedTemplateHasBlanksForPlaceholders) {
  const std::string prepared = PrepareTemplate(ExportTemplate);
  // Each 0x01 becomes one blank, so the size stays 711 and every later byte keeps its offset; the
  // comparison by index below relies on that.
  EXPECT_EQ(prepared.size(), 711u);
  EXPECT_EQ(prepared.find('\x01'), std::string::npos);
  EXPECT_TRUE(prepared.ends_with("\r\n"));
  const std::vector<std::string> lines = SplitCrLfLines(prepared);
  ASSERT_EQ(lines.size(), 33u);
  EXPECT_EQ(lines[16], " ");
  EXPECT_EQ(lines[22], " ");
  // The blank at the end of this line and the next must survive, so preparing may not trim lines.
  EXPECT_EQ(lines[19], "EMAIL: ");
  EXPECT_EQ(lines[20], "URL: ");
  EXPECT_EQ(lines[29], "DATE: {$BlogPingDate  format=\"%m/%d/%Y %H:%M:00\"$}");
  // Everything but the two placeholders is the template unchanged, in place.
  for (std::size_t i = 0; i < prepared.size(); ++i) {
    if (ExportTemplate[i] != '\x01') {
      EXPECT_EQ(prepared[i], ExportTemplate[i]) << "at " << i;
    }
  }
}

struct PrepareCase {
  std::string input;
  std::string expected;
};

TEST(PrepareTemplate, ReplacesEveryPlaceholderOneForOne) {
  // Literals such as "\x01" "a" are split because a hex escape takes every hex digit that follows:
  // "\x01a" would be the single byte 0x1A. The case with NUL passes its length, 4, since a plain C
  // string would end at its first byte.
  const std::vector<PrepareCase> cases = {
      {"", ""},
      {"no placeholder\r\n", "no placeholder\r\n"},
      {"\x01", " "},
      {"\x01\x01\x01", "   "},
      {"\x01" "a\x01", " a "},
      {"a\x01\x01" "b", "a  b"},
      // Only U+0001 itself: its neighbours among the control characters and NUL stay.
      {std::string("\x00\x02\x1F\x01", 4), std::string("\x00\x02\x1F ", 4)},
      // Multi-byte text around a placeholder is left byte for byte.
      {"テ\x01ト", "テ ト"},
  };
  for (const PrepareCase& c : cases) EXPECT_EQ(PrepareTemplate(c.input), c.expected) << c.input;
}

}  // namespace
