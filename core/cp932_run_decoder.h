// The system's code page 932 table: runs of whole non-ASCII characters decoded to UTF-8.
#pragma once

#include <memory>
#include <string>

// Each system has its own implementation (icu/cp932_run_decoder.cpp, win32/cp932_run_decoder.cpp).
// The caller's character stepping (cp932.h) has already cut the run into characters, so both
// systems see the same characters: a lone byte that is no character by itself (a lead byte
// without its trail byte, 0x80, 0xA0, 0xFD to 0xFF) and a pair the table lacks become U+FFFD.
class Cp932RunDecoder {
 public:
  Cp932RunDecoder();
  ~Cp932RunDecoder();
  Cp932RunDecoder(const Cp932RunDecoder&) = delete;
  Cp932RunDecoder& operator=(const Cp932RunDecoder&) = delete;

  // False when the system has no table for code page 932; error() then says why.
  bool ok() const;
  const std::string& error() const;

  // Appends the UTF-8 of [begin, end), which holds whole characters, none of them ASCII.
  void Append(const char* begin, const char* end, std::string& out);

 private:
  struct System;
  std::unique_ptr<System> system_;
};
