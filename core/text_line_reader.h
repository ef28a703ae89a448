// ReadTextLine: a text file line by line, through a bounded buffer, in its own bytes.
#pragma once

#include <cstddef>
#include <string>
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

 private:
  bool Refill();  // false at the end of the file or on error (then failed_ is set)

  InputFile& file_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  bool atEnd_ = false;
  bool failed_ = false;
};
