// Fast scans over text whose lines end in CR LF: where a line that needs a closer look may be.
#include "crlf_scan.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define HAKOBINGER_SSE2 1
#endif

namespace {

const char* FindCr(const char* p, const char* end) {
  return static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
}

#ifdef HAKOBINGER_SSE2
// The bytes of the 16 at q that are a CR with no LF after them.
__m128i LoneCr(const char* q) {
  const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
  const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 1));
  return _mm_andnot_si128(_mm_cmpeq_epi8(next, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(here, _mm_set1_epi8('\r')));
}
#endif

}  // namespace

// Merged files end every line in CR LF, so both scans look at 64 bytes a step instead of
// stopping at every line.
const char* FindCrWithoutLf(const char* p, const char* end) {
#ifdef HAKOBINGER_SSE2
  // Each step reads one byte past its 64, so it stops 65 bytes before the end.
  while (end - p > 64) {
    const __m128i any = _mm_or_si128(_mm_or_si128(LoneCr(p), LoneCr(p + 16)), _mm_or_si128(LoneCr(p + 32), LoneCr(p + 48)));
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

namespace {

#ifdef HAKOBINGER_SSE2
// The last CR in [from, to), or nullptr.
const char* LastCr(const char* from, const char* to) {
  const __m128i cr = _mm_set1_epi8('\r');
  while (to - from >= 16) {
    const unsigned crs =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(to - 16)), cr)));
    if (crs) return to - 16 + (31 - std::countl_zero(crs));
    to -= 16;
  }
  while (to > from)
    if (*--to == '\r') return to;
  return nullptr;
}
#endif

}  // namespace

const char* SkipPlainCrLfText(const char* p, const char* end, std::string_view marker, const char*& lineStart) {
  lineStart = p;
#ifdef HAKOBINGER_SSE2
  if (marker.size() < 2 || marker.size() > 16) return p;
  // A step stops where a byte could begin the marker: its first and last bytes both in place.
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i first = _mm_set1_epi8(marker.front());
  const __m128i last = _mm_set1_epi8(marker.back());
  const std::ptrdiff_t lastAt = static_cast<std::ptrdiff_t>(marker.size()) - 1;
  // A marker of eight or more equal bytes ("--------") covers one of every eight bytes in a row:
  // the scan looks for it at the eighth byte of each eight only, and only where it finds one
  // looks closer.
  const bool oneByteMarker = marker.size() >= 8 && marker.find_first_not_of(marker.front()) == std::string_view::npos;
  const __m128i eighth = _mm_set_epi8(-1, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0);
  // The bytes of the 16 at q that are a lone CR or may begin the marker (or, for a marker of
  // equal bytes, be in one).
  auto notable = [&](const char* q) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 1));
    const __m128i lone = _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(here, cr));
    if (oneByteMarker) return _mm_or_si128(lone, _mm_and_si128(_mm_cmpeq_epi8(here, first), eighth));
    const __m128i there = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + lastAt));
    return _mm_or_si128(lone, _mm_and_si128(_mm_cmpeq_epi8(here, first), _mm_cmpeq_epi8(there, last)));
  };
  // Each of the 64 bytes (and the 16 after them) is loaded once; a byte's neighbours are found
  // by shifting the masks, which costs less than loading the bytes again where they stand.
  auto mask = [](const char* q, __m128i of) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q)), of)));
  };
  auto join = [](unsigned a, unsigned b, unsigned c, unsigned d) {
    return std::uint64_t{a} | std::uint64_t{b} << 16 | std::uint64_t{c} << 32 | std::uint64_t{d} << 48;
  };
  auto masks = [&](__m128i of) { return join(mask(p, of), mask(p + 16, of), mask(p + 32, of), mask(p + 48, of)); };
  auto crsIn = [&](const char* q) { return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q)), cr); };
  // Each step reads up to 16 bytes past its 64.
  int stop = 64;
  const char* lastCrStep = nullptr;
  while (end - p > 64 + 16) {
    // Most steps hold nothing to look at: they only ask whether anything is there at all.
    const __m128i any = _mm_or_si128(_mm_or_si128(notable(p), notable(p + 16)), _mm_or_si128(notable(p + 32), notable(p + 48)));
    // The last step with a CR in it, so that the line's start is not looked for further back
    // (a page with LF line ends is one long line).
    const __m128i crs = _mm_or_si128(_mm_or_si128(crsIn(p), crsIn(p + 16)), _mm_or_si128(crsIn(p + 32), crsIn(p + 48)));
    if (_mm_movemask_epi8(crs) != 0) lastCrStep = p;
    if (_mm_movemask_epi8(any) != 0) {
      const std::uint64_t lfs = masks(lf) >> 1 | std::uint64_t{p[64] == '\n'} << 63;
      const std::uint64_t lastsHere = masks(last);
      const std::uint64_t lasts = lastsHere >> lastAt | std::uint64_t{mask(p + 64, last)} << (64 - lastAt);
      const std::uint64_t firsts = marker.front() == marker.back() ? lastsHere : masks(first);
      // Where the step stops: the first lone CR, or the first place where the marker really begins
      // (hyphens seven apart in a long line only look like it, and do not stop the scan).
      if (const std::uint64_t lone = masks(cr) & ~lfs) stop = std::countr_zero(lone);
      for (std::uint64_t candidates = firsts & lasts; candidates; candidates &= candidates - 1) {
        const int at = std::countr_zero(candidates);
        if (at >= stop) break;
        if (std::memcmp(p + at, marker.data(), marker.size()) == 0) stop = at;
      }
      if (stop < 64) break;
    }
    p += 64;
  }
  if (stop < 64) p += stop;
  // Every CR before p has its LF: the line that needs a look starts after the last of them.
  if (const char* crLf = lastCrStep ? LastCr(lastCrStep, p) : nullptr) lineStart = crLf + 2;
#else
  (void)end;
  (void)marker;
#endif
  return p;
}
