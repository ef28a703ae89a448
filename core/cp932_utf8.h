// Code page 932 bytes decoded with the system's table and appended as UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "cp932_run_decoder.h"

// Bytes below 0x80 are ASCII in code page 932 and are copied as they are: ICU's table
// would swap 0x1A, 0x1C and 0x7F, and copying is the fast path for HTML. Every other run
// goes through the system's table; a byte or pair that is no character becomes U+FFFD.
class Cp932ToUtf8 {
 public:
  Cp932ToUtf8() = default;
  Cp932ToUtf8(const Cp932ToUtf8&) = delete;
  Cp932ToUtf8& operator=(const Cp932ToUtf8&) = delete;

  // False when the system has no table for code page 932; error() then says why.
  bool ok() const { return decoder_.ok(); }
  const std::string& error() const { return decoder_.error(); }

  // Appends bytes, decoded, to out. A lead byte at the very end is no character: U+FFFD.
  void Append(std::string_view bytes, std::string& out);
  // The same for a piece of a longer text: a lead byte at the very end may be the first half of
  // a character that the next piece completes, so it is left out. Returns the bytes taken.
  std::size_t AppendWhole(std::string_view bytes, std::string& out);

 private:
  std::size_t Convert(std::string_view bytes, std::string& out, bool keepCutLead);

  Cp932RunDecoder decoder_;
};
