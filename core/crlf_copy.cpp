// The Shift_JIS export's fast path: the merged file's lines copied in whole blocks, each line ended by CR LF.
#include "crlf_copy.h"

#include <cstring>
#include <string_view>
#include <vector>

CrLfCopyOutcome CopyLinesWithCrLf(InputFile& in, OutputFile& out, std::size_t blockSize) {
  std::vector<char> block(blockSize);
  bool crPending = false;  // the last byte so far is a CR whose LF, if any, comes in the next block
  bool terminated = true;  // the bytes so far end with a line terminator (or there are none)
  char previousLast = 0;   // the last byte of the previous block
  for (;;) {
    const std::ptrdiff_t got = in.Read(block.data(), block.size());
    if (got < 0) return CrLfCopyOutcome::ReadFailed;
    if (got == 0) break;
    const char* p = block.data();
    const char* const end = p + got;
    if (crPending && *p != '\n' && !out.Write("\n")) return CrLfCopyOutcome::WriteFailed;
    // Runs between lone CRs go out as they are: CR LF already is the terminator wanted.
    const char* run = p;
    while (const auto* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)))) {
      p = cr + 1;
      if (p < end && *p != '\n') {
        if (!out.Write(std::string_view(run, static_cast<std::size_t>(p - run))) || !out.Write("\n"))
          return CrLfCopyOutcome::WriteFailed;
        run = p;
      }
      if (p == end) break;
    }
    if (!out.Write(std::string_view(run, static_cast<std::size_t>(end - run)))) return CrLfCopyOutcome::WriteFailed;
    const char last = end[-1];
    const char beforeLast = got >= 2 ? end[-2] : previousLast;
    crPending = last == '\r';
    terminated = crPending || (last == '\n' && beforeLast == '\r');
    previousLast = last;
  }
  if (crPending && !out.Write("\n")) return CrLfCopyOutcome::WriteFailed;
  if (!terminated && !out.Write("\r\n")) return CrLfCopyOutcome::WriteFailed;
  return CrLfCopyOutcome::Copied;
}
