// ReadTextLine: a text file line by line, through a bounded buffer, in its own bytes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "file_io.h"

enum class LineRead { Line, End, Error };

// The size of the reader's block unless its user asks for another.
inline constexpr std::size_t kTextLineBlockSize = 256 * 1024;

// Which bytes end a line. ReadTextLine's own rule, which the export reads the merged file by:
// CR LF, or a CR that no LF follows; an LF with no CR before it is an ordinary character. The
// merge reads a page by the wider rule, so that a page saved with LF line ends is read line by
// line too and the merged file holds CR LF alone.
enum class LineEndRule { CrLfOrCr, CrLfCrOrLf };

// The terminator is not part of the line. A file that ends with a terminator yields no empty
// line after it; an empty file yields no line. CR LF split between two reads of the file is
// still one terminator.
class TextLineReader {
 public:
  explicit TextLineReader(InputFile& file, std::size_t bufferSize = kTextLineBlockSize,
                          LineEndRule rule = LineEndRule::CrLfOrCr);

  // Replaces line with the next line's bytes. On Error the file's error() says why.
  LineRead ReadTextLine(std::string& line);
  // The same line, without a copy where it can: line views the reader's block, or a string of
  // the reader's own when the line crosses blocks. Valid until the next read.
  LineRead ReadTextLineView(std::string_view& line);
  // Forgets what the buffer held and reads the file from where it now stands, so that one
  // reader, and its buffer, can serve file after file opened in the same InputFile.
  void Restart();
  // Called with each block as it is read from the file, before any line of it is returned: a
  // test of every byte costs less on the block than line by line.
  void WatchBlocks(std::function<void(std::string_view block)> watch) { blockWatch_ = std::move(watch); }

 private:
  bool Refill();  // false at the end of the file or on error (then failed_ is set)
  // Where in the block the next terminator byte at or after pos_ stands, or len_ for none.
  std::size_t NextEnd();

  // The next place of one byte in the block, kept while the reading has not passed it: with
  // two bytes to look for, searching the whole rest of the block again for each line would
  // make a block of short lines cost as much as its lines times its size.
  struct Found {
    bool known = false;
    std::size_t at = 0;
  };
  std::size_t NextOf(char byte, Found& found);

  InputFile& file_;
  std::vector<char> buffer_;
  LineEndRule rule_;
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  Found cr_, lf_;
  bool atEnd_ = false;
  bool failed_ = false;
  std::string spill_;  // the line that ReadTextLineView could not view in the block
  std::function<void(std::string_view)> blockWatch_;
};
