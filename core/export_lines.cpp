// The export's line copies: the merged file's lines with the destination's terminator, in bounded memory.
#include "export_lines.h"

#include "input_windows.h"

#include <cstring>
#include <string>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace {

const char* FindCr(const char* p, const char* end) {
  return static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
}

// The first CR in [p, end) that is not followed by an LF: a lone CR, or a CR at end - 1, whose
// LF would come later. Nullptr when there is none. Merged files end every line in CR LF, so
// this looks at 64 bytes a step instead of stopping at every line.
const char* FindCrWithoutLf(const char* p, const char* end) {
#if defined(__SSE2__) || defined(_M_X64)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  auto lone = [&](const char* q) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 1));
    return _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(here, cr));
  };
  // Each step reads one byte past its 64, so it stops 65 bytes before the end.
  while (end - p > 64) {
    const __m128i any = _mm_or_si128(_mm_or_si128(lone(p), lone(p + 16)), _mm_or_si128(lone(p + 32), lone(p + 48)));
    if (_mm_movemask_epi8(any) != 0) break;
    p += 64;
  }
#endif
  while (const char* found = FindCr(p, end)) {
    if (found + 1 == end || found[1] != '\n') return found;
    p = found + 2;
  }
  return nullptr;
}

}  // namespace

LineCopyOutcome CopyLines(InputFile& in, OutputFile& out, std::string_view terminator, std::size_t blockSize,
                          std::size_t mapSize) {
  // CR LF is already the terminator wanted: such line ends stay inside the runs that go out whole.
  const bool keepCrLf = terminator == "\r\n";
  InputWindows blocks(in, blockSize, mapSize);
  bool crPending = false;  // the last block ended in a CR: an LF at the start of this one belongs to it
  bool lineOpen = false;   // bytes of a line have gone out, its terminator not yet
  auto write = [&out](const char* begin, const char* end) {
    return begin == end || out.Write(std::string_view(begin, static_cast<std::size_t>(end - begin)));
  };
  for (;;) {
    const char* p = nullptr;
    const std::ptrdiff_t got = blocks.Next(p);
    if (got < 0) return LineCopyOutcome::ReadFailed;
    if (got == 0) break;
    const char* const end = p + got;
    if (crPending) {
      if (!out.Write(terminator)) return LineCopyOutcome::WriteFailed;
      if (*p == '\n') ++p;
      crPending = false;
      lineOpen = false;
    }
    const char* run = p;  // the bytes from here to p go out unchanged
    while (const char* cr = keepCrLf ? FindCrWithoutLf(p, end) : FindCr(p, end)) {
      if (cr + 1 == end) {
        // Whether an LF follows shows in the next block.
        if (!write(run, cr)) return LineCopyOutcome::WriteFailed;
        crPending = true;
        run = p = end;
        break;
      }
      const bool crLf = cr[1] == '\n';
      p = cr + (crLf ? 2 : 1);
      if (crLf && keepCrLf) continue;
      if (!write(run, cr) || !out.Write(terminator)) return LineCopyOutcome::WriteFailed;
      lineOpen = false;
      run = p;
    }
    if (run < end) {
      if (!write(run, end)) return LineCopyOutcome::WriteFailed;
      lineOpen = !(keepCrLf && end - run >= 2 && end[-2] == '\r' && end[-1] == '\n');
    }
  }
  if ((crPending || lineOpen) && !out.Write(terminator)) return LineCopyOutcome::WriteFailed;
  return LineCopyOutcome::Copied;
}

LineCopyOutcome ConvertLinesToUtf8(InputFile& in, OutputFile& out, const Cp932ToUtf8& decoder,
                                   std::string_view terminator, std::size_t blockSize) {
  std::vector<char> block(blockSize + 1);  // one more for a lead byte carried over from the last block
  std::string converted;
  converted.reserve(Cp932ToUtf8::kMaxGrowth * block.size() + 1);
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
    while (const char* cr = FindCr(p, end)) {
      // The line ends at the CR, so a lead byte just before it is a character of its own.
      decoder.Append(std::string_view(p, static_cast<std::size_t>(cr - p)), converted);
      converted += terminator;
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
  if (!terminated) converted += terminator;
  if (!out.Write(converted)) return LineCopyOutcome::WriteFailed;
  return LineCopyOutcome::Copied;
}
