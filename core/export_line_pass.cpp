// The one line pass of every export: plain block reads, a memchr for each CR, the text of a block in one call to the sink.
#include "export_line_pass.h"

#include <algorithm>
#include <cstring>

#include "line_rewrite_stage.h"
#include "mt_format.h"

namespace {

// What an importer makes of a line that arrives in pieces: its LF-ended lines, followed as the
// bytes come, for the "--------" among them.
class PieceScan {
 public:
  void Feed(std::string_view bytes) {
    for (const char c : bytes) {
      if (c == '\n') {
        Close();
        continue;
      }
      match_ = match_ && length_ < mt::kEntryEnd.size() && c == mt::kEntryEnd[length_];
      ++length_;
      blank_ = blank_ && (c == ' ' || c == '\t');
    }
  }
  // The line's end: its count, and whether it ends an entry.
  std::uint64_t Finish(bool& endsEntry) {
    Close();
    endsEntry = endsEntry_;
    const std::uint64_t ends = ends_;
    *this = {};
    return ends;
  }

 private:
  void Close() {
    if (match_ && length_ == mt::kEntryEnd.size()) {
      ++ends_;
      endsEntry_ = true;
    } else if (!blank_) {
      endsEntry_ = false;
    }
    length_ = 0;
    match_ = blank_ = true;
  }

  std::uint64_t ends_ = 0;
  bool endsEntry_ = false;
  std::size_t length_ = 0;  // of the importer's line so far
  bool match_ = true;       // that line so far begins "--------"
  bool blank_ = true;
};

// The text of one block for the sink. As long as every line goes out as it came in, the text is
// the block itself; the first line that differs starts a copy, in which the rest is built.
class BlockText {
 public:
  void Begin(const char* block) {
    block_ = block;
    viewSize_ = 0;
    built_ = false;
    built.clear();
    ends.clear();
    openEnds = 0;
  }
  // The bytes that follow the text so far in the block go out unchanged.
  void Keep(const char* from, const char* to) {
    if (built_) built.append(from, to);
    else viewSize_ = static_cast<std::size_t>(to - block_);
  }
  // The text is built from here on: append to built.
  std::string& Build() {
    if (!built_) {
      built.assign(block_, viewSize_);
      built_ = true;
    }
    return built;
  }
  std::size_t size() const { return built_ ? built.size() : viewSize_; }
  std::string_view text() const { return built_ ? std::string_view(built) : std::string_view(block_, viewSize_); }
  void EndLine(std::uint64_t lineEnds, bool endsEntry) {
    if (endsEntry) {
      ends.push_back({size(), openEnds + lineEnds});
      openEnds = 0;
    } else {
      openEnds += lineEnds;
    }
  }

  std::string built;
  std::vector<EntryEnd> ends;
  std::uint64_t openEnds = 0;

 private:
  const char* block_ = nullptr;
  std::size_t viewSize_ = 0;
  bool built_ = false;
};

class LinePass {
 public:
  LinePass(const Cp932ToUtf8* decoder, std::string_view terminator, ExportSink& sink, std::size_t blockSize)
      : decoder_(decoder),
        terminator_(terminator),
        sink_(sink),
        // The lines that need no change: those ending in CR LF when CR LF is wanted, not decoded.
        keepCrLf_(!decoder && terminator == "\r\n"),
        buffer_(std::max<std::size_t>(blockSize, 2)) {}

  LinePassResult Run(InputFile& in) {
    std::size_t kept = 0;  // bytes of an unfinished line at the buffer's start
    for (bool atEnd = false; !atEnd;) {
      const std::ptrdiff_t got = in.Read(buffer_.data() + kept, buffer_.size() - kept);
      if (got < 0) return Ended(LinePassResult::ReadFailed);
      atEnd = got == 0;
      const std::size_t size = kept + static_cast<std::size_t>(got);
      const std::size_t used = Block(size, atEnd);
      if (!sink_.Text(text_.text(), text_.ends, text_.openEnds)) return Ended(LinePassResult::WriteFailed);
      kept = size - used;
      std::memmove(buffer_.data(), buffer_.data() + used, kept);
    }
    return Ended(LinePassResult::Done);
  }

  // The same for the blocks of a rewrite, whose lines come whole, in the order and the reads of Run.
  LinePassResult Run(LineRewriteStage& stage) {
    for (;;) {
      const RewrittenBlock& block = stage.Next();
      if (block.end == RewrittenBlock::End::ReadFailed) return Ended(LinePassResult::ReadFailed);
      // A rewritten line is in the block's bytes as any other.
      const char* const data = block.data();
      text_.Begin(data);
      for (const RewrittenLine& line : block.lines) Line(data + line.begin, data + line.end, data + line.next, line.crLf);
      if (!sink_.Text(text_.text(), text_.ends, text_.openEnds)) return Ended(LinePassResult::WriteFailed);
      if (block.end == RewrittenBlock::End::AtEnd) return Ended(LinePassResult::Done);
    }
  }

 private:
  LinePassResult Ended(LinePassResult::Outcome outcome) {
    result_.outcome = outcome;
    return result_;
  }

  // Hands on the lines of the buffer's first size bytes to text_; returns where the line that
  // goes on in the next read begins.
  std::size_t Block(std::size_t size, bool atEnd) {
    char* const data = buffer_.data();
    text_.Begin(data);
    const auto line = [&](std::size_t begin, std::size_t end, std::size_t next, bool crLf) {
      Line(data + begin, data + end, data + next, crLf);
    };
    const std::size_t lineStart = ForEachCrEndedLine(data, size, atEnd, line);
    if (atEnd && (lineStart < size || continued_)) {  // a last line with no terminator
      Line(data + lineStart, data + size, data + size, false);
      return size;
    }
    if (lineStart > 0 || size < buffer_.size()) return lineStart;
    // A line longer than the buffer goes on in pieces. A CR at the end waits to see its LF (the
    // line ends at it all the same); a lead byte at the end, for its trail byte.
    const bool crAtEnd = data[size - 1] == '\r';
    std::size_t cut = crAtEnd ? size - 1 : size;
    const std::string_view piece(data, cut);
    if (!decoder_) text_.Keep(data, data + cut);
    else if (crAtEnd) decoder_->Append(piece, text_.Build(), &lineUnconverted_);
    else cut = decoder_->AppendWhole(piece, text_.Build(), &lineUnconverted_);
    CountUnconverted();
    pieces_.Feed(piece.substr(0, cut));
    continued_ = true;
    return cut;
  }

  // One line, [begin, end) without its terminator [end, next); crLf: the terminator is CR LF.
  void Line(const char* begin, const char* end, const char* next, bool crLf) {
    const std::string_view line(begin, static_cast<std::size_t>(end - begin));
    if (decoder_) {
      std::string& out = text_.Build();
      decoder_->Append(line, out, &lineUnconverted_);
      out += terminator_;
    } else if (crLf && keepCrLf_) {
      text_.Keep(begin, next);
    } else {
      text_.Build().append(line).append(terminator_);
    }
    CountUnconverted();
    bool endsEntry = false;
    std::uint64_t lineEnds = 0;
    if (continued_) {
      pieces_.Feed(line);
      lineEnds = pieces_.Finish(endsEntry);
    } else if (line.size() == mt::kEntryEnd.size()) {
      lineEnds = endsEntry = line == mt::kEntryEnd;
    } else if (line.size() > mt::kEntryEnd.size() && std::memchr(line.data(), '\n', line.size())) {
      lineEnds = EntryEndsIn(line, endsEntry);
    }
    text_.EndLine(lineEnds, endsEntry);
    continued_ = false;
    ++linesDone_;
  }

  // The line being handed on is the merged file's line linesDone_ + 1.
  void CountUnconverted() {
    if (!lineUnconverted_) return;
    if (!result_.unconverted) result_.firstUnconvertedLine = linesDone_ + 1;
    result_.unconverted += lineUnconverted_;
    lineUnconverted_ = 0;
  }

  const Cp932ToUtf8* decoder_;
  std::string_view terminator_;
  ExportSink& sink_;
  bool keepCrLf_;
  std::vector<char> buffer_;
  BlockText text_;
  PieceScan pieces_;           // the line that goes on in pieces, so far
  bool continued_ = false;     // the next bytes go on a line begun in pieces
  std::uint64_t linesDone_ = 0;
  std::uint64_t lineUnconverted_ = 0;
  LinePassResult result_;
};

}  // namespace

LinePassResult RunExportLinePass(InputFile& in, const Cp932ToUtf8* decoder, std::string_view terminator,
                                 const LineRewrite& rewrite, ExportSink& sink, std::size_t blockSize) {
  LinePass pass(decoder, terminator, sink, blockSize);
  if (!rewrite) return pass.Run(in);
  // The rewrite runs ahead on threads of its own: the export takes about as long as the slower side.
  LineRewriteStage stage([&in](char* into, std::size_t size) { return in.Read(into, size); }, rewrite, blockSize);
  return pass.Run(stage);
}

std::uint64_t EntryEndsIn(std::string_view line, bool& endsEntry) {
  if (line.find('\n') == std::string_view::npos) return endsEntry = line == mt::kEntryEnd;
  std::uint64_t ends = 0;
  endsEntry = false;
  for (std::size_t start = 0; start <= line.size();) {
    std::size_t end = line.find('\n', start);
    if (end == std::string_view::npos) end = line.size();
    const std::string_view piece = line.substr(start, end - start);
    if (piece == mt::kEntryEnd) ++ends, endsEntry = true;
    else if (piece.find_first_not_of(" \t") != std::string_view::npos) endsEntry = false;
    start = end + 1;
  }
  return ends;
}
