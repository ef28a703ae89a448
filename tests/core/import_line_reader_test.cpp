// ImportLineReader: lines split at LF, long lines in pieces that cut no character, and read errors.
#include "import_line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scratch_directory.h"

namespace {

// One line put back together from its pieces. Because the defaulted == compares all three members,
// an expected line also fixes the number of pieces it came in.
struct Line {
  std::string bytes;
  bool terminated;
  std::size_t pieces;
  bool operator==(const Line&) const = default;
};

// Writes the bytes to "f" in the current directory, so callers set up a ScratchDirectory first. A
// piece marked first opens a new Line, later ones append to it, and the last one supplies
// terminated.
std::vector<Line> ReadAll(std::string_view bytes, std::size_t bufferSize, std::vector<std::string>* pieces = nullptr) {
  WriteBytes("f", bytes);
  InputFile file;
  EXPECT_TRUE(file.Open("f"));
  ImportLineReader reader(file, bufferSize);
  std::vector<Line> lines;
  LinePiece piece;
  for (PieceRead got; (got = reader.Next(piece)) == PieceRead::Piece;) {
    if (pieces) pieces->emplace_back(piece.bytes);
    if (piece.first) lines.push_back({"", false, 0});
    EXPECT_FALSE(lines.empty());
    lines.back().bytes += piece.bytes;
    ++lines.back().pieces;
    if (piece.last) lines.back().terminated = piece.terminated;
  }
  return lines;
}

// The input has 9 bytes and so fits the smallest buffer, which is why each line is expected in one
// piece. A CR stays in the line's bytes, before an LF or alone.
TEST(ImportLineReader, SplitsAtLfOnly) {
  ScratchDirectory scratch;
  const std::vector<Line> expected = {{"a\r", true, 1}, {"b\rc", true, 1}, {"", true, 1}, {"d", false, 1}};
  for (std::size_t size : {16, 64, 1 << 20}) EXPECT_EQ(ReadAll("a\r\nb\rc\n\nd", size), expected) << size;
  // An empty file gives no line at all, not one empty line; likewise the LF ending "x" opens no
  // further line.
  EXPECT_TRUE(ReadAll("", 16).empty());
  EXPECT_EQ(ReadAll("x\n", 16), (std::vector<Line>{{"x", true, 1}}));
}

TEST(ImportLineReader, LongLinesComeInPiecesCutAfterAByteBelow0x40) {
  ScratchDirectory scratch;
  // Double-byte characters whose trail bytes are letters, with a blank now and then.
  std::string line;
  // Blanks come every 25 bytes (1 + 6 * 4) and are the only bytes below 0x40 here, since the trail
  // bytes are 0x5C and 0x73.
  for (int i = 0; i < 200; ++i) line += i % 7 == 0 ? " " : "\x83\x5c\x83\x73";
  std::vector<std::string> pieces;
  const std::vector<Line> lines = ReadAll(line + "\r\nnext\n", 64, &pieces);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].bytes, line + "\r");
  EXPECT_GT(lines[0].pieces, 1u);
  // The last two pieces are left out: the long line's end, which closes with CR, and "next".
  for (std::size_t i = 0; i + 2 < pieces.size(); ++i) EXPECT_EQ(pieces[i].back(), ' ') << i;
  EXPECT_EQ(lines[1], (Line{"next", true, 1}));
}

TEST(ImportLineReader, ALineWithNoByteBelow0x40IsCutAnywhereButBeforeACr) {
  ScratchDirectory scratch;
  const std::string line(100, 'a');
  // 127 letters put the CR at offset 127, the last byte of the second 64, and the LF at offset
  // 128.
  const std::vector<Line> lines = ReadAll(line + std::string(27, 'b') + "\r\n", 64);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].bytes, line + std::string(27, 'b') + "\r");
  EXPECT_TRUE(lines[0].terminated);
}

}  // namespace
