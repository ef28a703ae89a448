// UTF-8 checked by sequence, code page 932 by a table of the mapped byte pairs, runs of ASCII skipped eight bytes at a time.
#include "text_encoding_check.h"

#include <string>

#include "cp932.h"
#include "cp932_utf8.h"
#include "text_toolkit.h"

namespace {

// Every lead and trail pair decoded once through the same table as the export: a pair that
// comes back as U+FFFD maps to no character. A byte per pair rather than a bit: the test of a
// pair is then one load.
const Cp932PairTable* MappedCp932Pairs() {
  static const Cp932PairTable* const pairs = [] {
    auto* table = new Cp932PairTable();
    Cp932ToUtf8 decoder;
    if (!decoder.ok()) return static_cast<const Cp932PairTable*>(table);
    std::string out;
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
      if (!cp932::IsLeadByte(static_cast<unsigned char>(lead))) continue;
      for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
        if (!cp932::IsTrailByte(static_cast<unsigned char>(trail))) continue;
        const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        out.clear();
        decoder.Append(std::string_view(pair, 2), out);
        if (out != kReplacementCharacterUtf8) (*table)[lead << 8 | trail] = 1;
      }
    }
    return static_cast<const Cp932PairTable*>(table);
  }();
  return pairs;
}

// The first byte at or after p that starts no character of code page 932, or end. Japanese text
// is mostly double-byte characters in a row: mapped pairs are tried first, four at a time, and
// the ASCII skip only where ASCII starts.
const unsigned char* SkipValidCp932(const unsigned char* p, const unsigned char* const end,
                                    const Cp932PairTable& mapped) {
  const auto pairAt = [&mapped](const unsigned char* at) { return mapped[at[0] << 8 | at[1]]; };
  while (p < end) {
    while (end - p >= 8 && (pairAt(p) & pairAt(p + 2) & pairAt(p + 4) & pairAt(p + 6))) p += 8;
    while (end - p >= 2 && pairAt(p)) p += 2;
    if (p == end) break;
    const unsigned char b = *p;
    if (b < 0x80) p = SkipAscii(p, end);
    else if (b >= 0xA1 && b <= 0xDF) ++p;  // half-width katakana
    else break;  // 0x80, 0xA0, 0xFD to 0xFF, a lead byte with no trail byte, or a pair with no character
  }
  return p;
}

}  // namespace

EncodingValidator::EncodingValidator(ImportEncoding encoding) : encoding_(encoding) {
  if (encoding == ImportEncoding::Cp932) mappedPairs_ = MappedCp932Pairs();
}

std::size_t EncodingValidator::CountInvalid(std::string_view bytes) const {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  std::size_t invalid = 0;
  if (encoding_ == ImportEncoding::Utf8) {
    while ((p = SkipAscii(p, end)) < end) {
      const std::size_t length = Utf8CharacterLength(p, end);
      invalid += length == 0;
      p += length ? length : 1;
    }
    return invalid;
  }
  while ((p = SkipValidCp932(p, end, *mappedPairs_)) < end) {
    ++invalid;
    p += cp932::IsLeadByte(*p) && end - p >= 2 && cp932::IsTrailByte(p[1]) ? 2 : 1;
  }
  return invalid;
}

bool EncodingValidator::HasInvalid(std::string_view bytes) const {
  if (encoding_ == ImportEncoding::Utf8) return CountInvalid(bytes) != 0;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  return SkipValidCp932(p, end, *mappedPairs_) != end;
}
