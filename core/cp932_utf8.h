// Code page 932 bytes decoded with the system's table and appended as UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cp932_char_decoder.h"

// Bytes below 0x80 are ASCII in code page 932 and are copied as they are: ICU's table would
// swap 0x1A, 0x1C and 0x7F, and copying is the fast path for HTML. Every other character is
// looked up in tables that the first decoder of the process makes from Cp932CharDecoder, so
// decoding never calls the system and a decoder costs nothing to make.
class Cp932ToUtf8 {
 public:
  Cp932ToUtf8();

  // False when the tables could not be made; error() then says why.
  bool ok() const { return tables_.error.empty(); }
  const std::string& error() const { return tables_.error; }

  // Appends bytes, decoded, to out. A lead byte at the very end is no character: U+FFFD.
  // unconverted, when given, grows by the characters that became U+FFFD (no character of code
  // page 932 decodes to it, so each one is a byte or pair the table has no character for).
  void Append(std::string_view bytes, std::string& out, std::uint64_t* unconverted = nullptr) const;
  // The same for a piece of a longer text: a lead byte at the very end may be the first half of
  // a character that the next piece completes, so it is left out. Returns the bytes taken.
  std::size_t AppendWhole(std::string_view bytes, std::string& out, std::uint64_t* unconverted = nullptr) const;

  // At most this many bytes of UTF-8 come of one byte of code page 932.
  static constexpr std::size_t kMaxGrowth = 3;

 private:
  // A character's UTF-8, up to three bytes, and its length; length 0 marks a pair that is none.
  // kReplaced in length marks U+FFFD, so that counting it costs no comparison.
  struct Utf8Char {
    std::array<char, 3> bytes;
    std::uint8_t length;
  };
  static constexpr std::uint8_t kReplaced = 0x80;

  struct Tables {
    std::string error;
    std::array<Utf8Char, 128> singles{};   // bytes 0x80 to 0xFF on their own
    std::array<std::int8_t, 128> leadRow{};  // for 0x80 to 0xFF: the row of pairs, or -1
    std::vector<Utf8Char> pairs;             // 256 per lead byte, by trail byte
  };
  static Tables MakeTables();
  static const Tables& SharedTables();

  std::size_t Convert(std::string_view bytes, std::string& out, bool keepCutLead, std::uint64_t* unconverted) const;

  const Tables& tables_;
};
