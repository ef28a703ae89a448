// Tables built once from the system's converter; runs of ASCII copied eight bytes at a time.
#include "cp932_utf8.h"

#include <cstring>

#include "cp932.h"
#include "text_toolkit.h"

Cp932ToUtf8::Cp932ToUtf8() : tables_(SharedTables()) {}

const Cp932ToUtf8::Tables& Cp932ToUtf8::SharedTables() {
  static const Tables tables = MakeTables();  // read-only once made, so one serves every decoder
  return tables;
}

Cp932ToUtf8::Tables Cp932ToUtf8::MakeTables() {
  Tables t;
  Cp932CharDecoder system;
  if (!system.ok()) {
    t.error = system.error();
    return t;
  }
  auto entry = [&t](const std::string& utf8) {
    Utf8Char c{};
    if (utf8.empty() || utf8.size() > c.bytes.size()) {
      // Not what code page 932 decodes to; the tables have room for three bytes only.
      t.error = "code page 932: a character outside the Basic Multilingual Plane";
      return c;
    }
    std::memcpy(c.bytes.data(), utf8.data(), utf8.size());
    c.length = static_cast<std::uint8_t>(utf8.size() | (utf8 == kReplacementCharacterUtf8 ? kReplaced : 0));
    return c;
  };
  std::int8_t rows = 0;
  for (unsigned b = 0x80; b <= 0xFF; ++b) {
    const char byte = static_cast<char>(b);
    t.singles[b - 0x80] = entry(system.DecodeChar(std::string_view(&byte, 1)));
    t.leadRow[b - 0x80] = cp932::IsLeadByte(static_cast<unsigned char>(b)) ? rows++ : -1;
  }
  t.pairs.assign(static_cast<std::size_t>(rows) * 256, Utf8Char{});
  for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
    if (t.leadRow[lead - 0x80] < 0) continue;
    for (unsigned trail = 0; trail <= 0xFF; ++trail) {
      if (!cp932::IsTrailByte(static_cast<unsigned char>(trail))) continue;
      const char pair[] = {static_cast<char>(lead), static_cast<char>(trail)};
      t.pairs[static_cast<std::size_t>(t.leadRow[lead - 0x80]) * 256 + trail] = entry(system.DecodeChar({pair, 2}));
    }
  }
  return t;
}

void Cp932ToUtf8::Append(std::string_view bytes, std::string& out, std::uint64_t* unconverted) const {
  Convert(bytes, out, false, unconverted);
}

std::size_t Cp932ToUtf8::AppendWhole(std::string_view bytes, std::string& out, std::uint64_t* unconverted) const {
  return Convert(bytes, out, true, unconverted);
}

std::size_t Cp932ToUtf8::Convert(std::string_view bytes, std::string& out, bool keepCutLead,
                                 std::uint64_t* unconverted) const {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  const std::size_t start = out.size();
  // Room for the worst case, and one byte more: a character is stored with a whole Utf8Char.
  out.resize(start + kMaxGrowth * bytes.size() + 1);
  char* o = out.data() + start;
  std::uint64_t replaced = 0;
  while (p < end) {
    const char* ascii = SkipAscii(p, end);
    std::memcpy(o, p, static_cast<std::size_t>(ascii - p));
    o += ascii - p;
    p = ascii;
    // A run of other characters, up to the next byte below 0x80 that begins one.
    while (p < end && static_cast<unsigned char>(*p) >= 0x80) {
      const auto b = static_cast<unsigned char>(*p);
      const std::int8_t row = tables_.leadRow[b - 0x80];
      const Utf8Char* c = &tables_.singles[b - 0x80];
      if (row >= 0) {
        if (p + 1 == end) {
          if (keepCutLead) {
            out.resize(static_cast<std::size_t>(o - out.data()));
            if (unconverted) *unconverted += replaced;
            return bytes.size() - 1;
          }
        } else if (const Utf8Char& pair = tables_.pairs[static_cast<std::size_t>(row) * 256 + static_cast<unsigned char>(p[1])];
                   pair.length != 0) {
          c = &pair;
          ++p;
        }
      }
      ++p;
      std::memcpy(o, c, sizeof *c);
      o += c->length & ~kReplaced;
      replaced += c->length >> 7;
    }
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  if (unconverted) *unconverted += replaced;
  return bytes.size();
}
