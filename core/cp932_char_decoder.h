// The one place that asks the system what a code page 932 character is: ICU's Windows table on Linux, Windows' own on Windows.
#pragma once

#include <memory>
#include <string>
#include <string_view>

// Each system has its own implementation (icu/cp932_char_decoder.cpp, win32/cp932_char_decoder.cpp);
// the tables of Cp932ToUtf8 are made from it once. The core's stepping (cp932.h) decides what a
// character is, so both systems are asked the same questions.
class Cp932CharDecoder {
 public:
  Cp932CharDecoder();
  ~Cp932CharDecoder();
  Cp932CharDecoder(const Cp932CharDecoder&) = delete;
  Cp932CharDecoder& operator=(const Cp932CharDecoder&) = delete;

  // False when the system has no table for code page 932; error() then says why.
  bool ok() const;
  const std::string& error() const;

  // One character, its one or two bytes on their own, as UTF-8. A byte or pair that is no
  // character becomes U+FFFD.
  std::string DecodeChar(std::string_view bytes);

 private:
  struct System;
  std::unique_ptr<System> system_;
};
