// Each LF found with memchr in a buffer of fixed size (16 bytes at least), refilled as the line goes on.
#include "import_line_reader.h"

#include <cstring>

ImportLineReader::ImportLineReader(InputFile& file, std::size_t bufferSize) : file_(file), buffer_(bufferSize < 16 ? 16 : bufferSize) {}

PieceRead ImportLineReader::Next(LinePiece& piece) {
  for (;;) {
    const char* start = buffer_.data() + pos_;
    if (const void* lf = std::memchr(start, '\n', len_ - pos_)) {
      const auto length = static_cast<std::size_t>(static_cast<const char*>(lf) - start);
      piece = {std::string_view(start, length), !inLine_, true, true};
      pos_ += length + 1;
      inLine_ = false;
      return PieceRead::Piece;
    }
    if (atEnd_) {
      if (pos_ == len_ && !inLine_) return PieceRead::End;
      piece = {std::string_view(start, len_ - pos_), !inLine_, true, false};
      pos_ = len_;
      inLine_ = false;
      return PieceRead::Piece;
    }
    if (pos_ == 0 && len_ == buffer_.size()) {
      // No LF in a full buffer: hand out the line's next piece, cut after a byte below 0x40.
      std::size_t cut = len_;
      for (std::size_t i = len_; i > len_ - len_ / 4; --i) {
        if (static_cast<unsigned char>(buffer_[i - 1]) < 0x40 && buffer_[i - 1] != '\r') {
          cut = i;
          break;
        }
      }
      if (buffer_[cut - 1] == '\r') --cut;  // a CR right before the LF stays with the line's end
      piece = {std::string_view(buffer_.data(), cut), !inLine_, false, false};
      pos_ = cut;
      inLine_ = true;
      return PieceRead::Piece;
    }
    // Move what is left to the front and fill the rest of the buffer.
    std::memmove(buffer_.data(), buffer_.data() + pos_, len_ - pos_);
    len_ -= pos_;
    pos_ = 0;
    const std::ptrdiff_t got = file_.Read(buffer_.data() + len_, buffer_.size() - len_);
    if (got < 0) return PieceRead::Error;
    if (got == 0) atEnd_ = true;
    len_ += static_cast<std::size_t>(got);
  }
}
