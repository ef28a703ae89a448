// Lines found in a refilled buffer; a line cut by the buffer's end is carried over, a CR at the end waits for the next byte.
#include "text_line_reader.h"

#include <cstring>

TextLineReader::TextLineReader(InputFile& file, std::size_t bufferSize) : file_(file), buffer_(bufferSize) {}

void TextLineReader::Restart() {
  pos_ = 0;
  len_ = 0;
  atEnd_ = false;
  failed_ = false;
}

bool TextLineReader::Refill() {
  pos_ = 0;
  len_ = 0;
  if (atEnd_ || failed_) return false;
  const std::ptrdiff_t got = file_.Read(buffer_.data(), buffer_.size());
  if (got < 0) {
    failed_ = true;
    return false;
  }
  if (got == 0) {
    atEnd_ = true;
    return false;
  }
  len_ = static_cast<std::size_t>(got);
  // A short read is the end of the file, or Read would have failed: asking again would only
  // cost a call of the system per file to hear the same.
  if (len_ < buffer_.size()) atEnd_ = true;
  return true;
}

LineRead TextLineReader::ReadTextLine(std::string& line) {
  line.clear();
  bool consumed = false;  // whether this line has taken any byte, its terminator included
  for (;;) {
    if (pos_ == len_ && !Refill()) {
      if (failed_) return LineRead::Error;
      return consumed ? LineRead::Line : LineRead::End;
    }
    const char* start = buffer_.data() + pos_;
    const auto* cr = static_cast<const char*>(std::memchr(start, '\r', len_ - pos_));
    if (!cr) {
      line.append(start, len_ - pos_);
      pos_ = len_;
      consumed = true;
      continue;
    }
    line.append(start, static_cast<std::size_t>(cr - start));
    pos_ += static_cast<std::size_t>(cr - start) + 1;
    // The LF of a CR LF may be the first byte of the next block.
    if (pos_ == len_ && !Refill()) return failed_ ? LineRead::Error : LineRead::Line;
    if (buffer_[pos_] == '\n') ++pos_;
    return LineRead::Line;
  }
}

LineRead TextLineReader::ReadTextLineView(std::string_view& line) {
  if (pos_ < len_) {
    const char* start = buffer_.data() + pos_;
    const auto* cr = static_cast<const char*>(std::memchr(start, '\r', len_ - pos_));
    // The byte after the CR must be in this block too, to tell CR LF from a lone CR.
    if (cr && cr + 1 < buffer_.data() + len_) {
      line = std::string_view(start, static_cast<std::size_t>(cr - start));
      pos_ += line.size() + 1;
      if (buffer_[pos_] == '\n') ++pos_;
      return LineRead::Line;
    }
  }
  const LineRead got = ReadTextLine(spill_);
  line = spill_;
  return got;
}
