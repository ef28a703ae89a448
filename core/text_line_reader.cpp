// Lines found in a refilled buffer; a line cut by the buffer's end is carried over, a CR at the end waits for the next byte.
#include "text_line_reader.h"

#include <algorithm>
#include <cstring>

TextLineReader::TextLineReader(InputFile& file, std::size_t bufferSize, LineEndRule rule)
    : file_(file), buffer_(bufferSize), rule_(rule) {}

void TextLineReader::Restart() {
  pos_ = 0;
  len_ = 0;
  cr_ = lf_ = Found{};
  atEnd_ = false;
  failed_ = false;
}

bool TextLineReader::Refill() {
  pos_ = 0;
  len_ = 0;
  cr_ = lf_ = Found{};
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
  if (blockWatch_) blockWatch_(std::string_view(buffer_.data(), len_));
  return true;
}

std::size_t TextLineReader::NextOf(char byte, Found& found) {
  if (!found.known || found.at < pos_) {
    const char* start = buffer_.data() + pos_;
    const auto* hit = static_cast<const char*>(std::memchr(start, byte, len_ - pos_));
    found = {true, hit ? static_cast<std::size_t>(hit - buffer_.data()) : len_};
  }
  return found.at;
}

std::size_t TextLineReader::NextEnd() {
  const std::size_t cr = NextOf('\r', cr_);
  if (rule_ == LineEndRule::CrLfOrCr) return cr;
  return std::min(cr, NextOf('\n', lf_));
}

LineRead TextLineReader::ReadTextLine(std::string& line) {
  line.clear();
  bool consumed = false;  // whether this line has taken any byte, its terminator included
  for (;;) {
    if (pos_ == len_ && !Refill()) {
      if (failed_) return LineRead::Error;
      return consumed ? LineRead::Line : LineRead::End;
    }
    const std::size_t end = NextEnd();
    line.append(buffer_.data() + pos_, end - pos_);
    if (end == len_) {
      pos_ = len_;
      consumed = true;
      continue;
    }
    const char terminator = buffer_[end];
    pos_ = end + 1;
    if (terminator == '\n') return LineRead::Line;
    // The LF of a CR LF may be the first byte of the next block.
    if (pos_ == len_ && !Refill()) return failed_ ? LineRead::Error : LineRead::Line;
    if (buffer_[pos_] == '\n') ++pos_;
    return LineRead::Line;
  }
}

LineRead TextLineReader::ReadTextLineView(std::string_view& line) {
  if (pos_ < len_) {
    const std::size_t end = NextEnd();
    // After a CR the next byte must be in this block too, to tell CR LF from a lone CR.
    if (end < len_ && (buffer_[end] == '\n' || end + 1 < len_)) {
      line = std::string_view(buffer_.data() + pos_, end - pos_);
      pos_ = end + 1;
      if (buffer_[end] == '\r' && buffer_[pos_] == '\n') ++pos_;
      return LineRead::Line;
    }
  }
  const LineRead got = ReadTextLine(spill_);
  line = spill_;
  return got;
}
