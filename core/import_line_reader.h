// An import file line by line as the importers split it, at LF, in pieces of bounded size.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "file_io.h"

struct LinePiece {
  std::string_view bytes;  // without the LF; a CR before the LF is still there
  bool first = false;      // the piece starts a line
  bool last = false;       // the piece ends its line
  bool terminated = false; // the line ended at an LF, not at the end of the file
};

enum class PieceRead { Piece, End, Error };

// A line that fits the buffer comes whole, in one piece. A longer one comes in pieces that end
// right after a byte below 0x40 where there is one in the piece's last quarter: such a byte is a
// character of its own in UTF-8 and in code page 932, so no character is cut.
class ImportLineReader {
 public:
  explicit ImportLineReader(InputFile& file, std::size_t bufferSize = 1 << 20);
  PieceRead Next(LinePiece& piece);  // on Error the file's error() says why

 private:
  InputFile& file_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0, len_ = 0;
  bool atEnd_ = false;
  bool inLine_ = false;  // an earlier piece began the current line
};
