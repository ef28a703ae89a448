// ReadTextLine: a text file line by line, through a bounded buffer, in its own bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "file_io.h"

enum class LineRead { Line, End, Error };

// A line ends at CR LF, or at a CR that no LF follows; the terminator is not part of it.
// An LF with no CR before it is an ordinary character. A file that ends with a terminator
// yields no empty line after it; an empty file yields no line. CR LF split between two
// reads of the file is still one terminator.
class TextLineReader {
 public:
  explicit TextLineReader(InputFile& file, std::size_t bufferSize = 256 * 1024);

  // Replaces line with the next line's bytes. On Error the file's error() says why.
  LineRead ReadTextLine(std::string& line);
  // The same line, without a copy where it can: line views the reader's block, or a string of
  // the reader's own when the line crosses blocks. Valid until the next read.
  LineRead ReadTextLineView(std::string_view& line);
  // Forgets what the buffer held and reads the file from where it now stands, so that one
  // reader, and its buffer, can serve file after file opened in the same InputFile.
  void Restart();

 private:
  bool Refill();  // false at the end of the file or on error (then failed_ is set)

  InputFile& file_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  bool atEnd_ = false;
  bool failed_ = false;
  std::string spill_;  // the line that ReadTextLineView could not view in the block
};
