// ExportLinePass: the merged file's lines, each with the destination's terminator, handed to a sink a block at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cp932_utf8.h"
#include "file_io.h"
#include "line_rewrite.h"

// Plain reads of this size: a block stays in the processor's cache from the read, through the
// search for its line ends, to its copy into the output's buffer.
inline constexpr std::size_t kExportBlockSize = 64 * 1024;

// Where an entry ends in a sink's text: the offset after its "--------" line, and the
// "--------" lines an importer sees in the stretch since the previous end.
struct EntryEnd {
  std::size_t end;
  std::uint64_t count;
};

// Receives the export text in order. Each call's text holds whole lines with their terminators,
// but for a line longer than a block, which comes in pieces over several calls.
class ExportSink {
 public:
  virtual ~ExportSink() = default;
  // ends: the entries that end in text; openEnds: "--------" lines after the last of them that
  // end no entry (a page with LF line ends holds several of the importer's lines in one line).
  virtual bool Text(std::string_view text, std::span<const EntryEnd> ends, std::uint64_t openEnds) = 0;
};

struct LinePassResult {
  enum Outcome { Done, ReadFailed, WriteFailed } outcome = Done;
  std::uint64_t unconverted = 0;         // characters that became U+FFFD in the UTF-8 export
  std::uint64_t firstUnconvertedLine = 0;  // the merged file's line (from 1) of the first; 0: none
};

// Writes what reading every line of in with ReadTextLine, and writing each (rewritten, then
// decoded where decoder is given) followed by terminator would write. A last line with no
// terminator gets one. Memory stays at a block and its converted text whatever the file holds,
// but with a rewrite, which sees every line whole. With a rewrite, the reads and the rewrite
// run on a thread for each of its lanes, a few blocks ahead (LineRewriteStage), all ended on return.
LinePassResult RunExportLinePass(InputFile& in, const Cp932ToUtf8* decoder, std::string_view terminator,
                                 const LineRewrite& rewrite, ExportSink& sink,
                                 std::size_t blockSize = kExportBlockSize);

// The "--------" lines an importer sees in one line of the merged file (split at LF), and
// whether the last of its pieces that is not blank is one, so that the entry ends there.
std::uint64_t EntryEndsIn(std::string_view line, bool& endsEntry);

// Calls line(begin, end, next, crLf) for each line of data's first size bytes that a CR ends (CR LF
// or CR alone; [begin, end) its bytes, [end, next) its terminator), in order. A CR at the very end
// waits for the next read to show whether an LF follows, unless atEnd. Returns where the first
// line that no CR ends begins.
template <class OnLine>
std::size_t ForEachCrEndedLine(const char* data, std::size_t size, bool atEnd, OnLine&& line) {
  std::size_t lineStart = 0;
  while (const auto* cr = static_cast<const char*>(std::memchr(data + lineStart, '\r', size - lineStart))) {
    const auto at = static_cast<std::size_t>(cr - data);
    if (at + 1 == size && !atEnd) break;  // its LF, if any, comes with the next read
    const bool crLf = at + 1 < size && data[at + 1] == '\n';
    const std::size_t next = at + (crLf ? 2 : 1);
    line(lineStart, at, next, crLf);
    lineStart = next;
  }
  return lineStart;
}

// Where ForEachCrEndedLine(data, size, false, ...) would stop, found from the end: after the last
// CR (and its LF) but one at the very end, which waits for the next read.
inline std::size_t CrEndedLinesEnd(const char* data, std::size_t size) {
  std::string_view text(data, size);
  if (text.ends_with('\r')) text.remove_suffix(1);
  const std::size_t cr = text.rfind('\r');
  if (cr == std::string_view::npos) return 0;
  return cr + 1 < size && data[cr + 1] == '\n' ? cr + 2 : cr + 1;
}
