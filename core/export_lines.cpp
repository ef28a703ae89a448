// The export's line copies: the merged file's lines with the destination's terminator, in bounded memory.
#include "export_lines.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

LineCopyOutcome CopyLinesWithCrLf(InputFile& in, OutputFile& out, std::size_t blockSize) {
  std::vector<char> block(blockSize);
  bool crPending = false;  // the last byte so far is a CR whose LF, if any, comes in the next block
  bool terminated = true;  // the bytes so far end with a line terminator (or there are none)
  char previousLast = 0;   // the last byte of the previous block
  for (;;) {
    const std::ptrdiff_t got = in.Read(block.data(), block.size());
    if (got < 0) return LineCopyOutcome::ReadFailed;
    if (got == 0) break;
    const char* p = block.data();
    const char* const end = p + got;
    if (crPending && *p != '\n' && !out.Write("\n")) return LineCopyOutcome::WriteFailed;
    // Runs between lone CRs go out as they are: CR LF already is the terminator wanted.
    const char* run = p;
    while (const auto* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)))) {
      p = cr + 1;
      if (p < end && *p != '\n') {
        if (!out.Write(std::string_view(run, static_cast<std::size_t>(p - run))) || !out.Write("\n"))
          return LineCopyOutcome::WriteFailed;
        run = p;
      }
      if (p == end) break;
    }
    if (!out.Write(std::string_view(run, static_cast<std::size_t>(end - run)))) return LineCopyOutcome::WriteFailed;
    const char last = end[-1];
    const char beforeLast = got >= 2 ? end[-2] : previousLast;
    crPending = last == '\r';
    terminated = crPending || (last == '\n' && beforeLast == '\r');
    previousLast = last;
  }
  if (crPending && !out.Write("\n")) return LineCopyOutcome::WriteFailed;
  if (!terminated && !out.Write("\r\n")) return LineCopyOutcome::WriteFailed;
  return LineCopyOutcome::Copied;
}

LineCopyOutcome ConvertLinesToUtf8(InputFile& in, OutputFile& out, Cp932ToUtf8& decoder, std::size_t blockSize) {
  std::vector<char> block(blockSize + 1);  // one more for a lead byte carried over from the last block
  std::string converted;
  std::size_t carried = 0;
  bool crPending = false;  // the last block ended in a CR: an LF at the start of this one completes CR LF
  bool terminated = true;  // the text so far ends with a line terminator (or there is none)
  for (;;) {
    const std::ptrdiff_t got = in.Read(block.data() + carried, blockSize);
    if (got < 0) return LineCopyOutcome::ReadFailed;
    if (got == 0) break;
    const char* p = block.data();
    const char* const end = p + carried + got;
    if (crPending && *p == '\n') ++p;
    crPending = false;
    converted.clear();
    while (const auto* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)))) {
      // The line ends at the CR, so a lead byte just before it is a character of its own.
      decoder.Append(std::string_view(p, static_cast<std::size_t>(cr - p)), converted);
      converted += '\n';
      terminated = true;
      p = cr + 1;
      if (p == end) {
        crPending = true;
        break;
      }
      if (*p == '\n') ++p;
    }
    carried = 0;
    if (p < end) {
      const std::size_t rest = static_cast<std::size_t>(end - p);
      const std::size_t taken = decoder.AppendWhole(std::string_view(p, rest), converted);
      terminated = false;
      if (taken < rest) {
        block[0] = p[taken];  // the lead byte waits for its trail byte at the start of the next block
        carried = 1;
      }
    }
    if (!out.Write(converted)) return LineCopyOutcome::WriteFailed;
  }
  converted.clear();
  if (carried) decoder.Append(std::string_view(block.data(), 1), converted);
  if (!terminated) converted += '\n';
  if (!out.Write(converted)) return LineCopyOutcome::WriteFailed;
  return LineCopyOutcome::Copied;
}
