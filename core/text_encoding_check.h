// Counts the byte sequences of a text that are no character of its encoding.
#pragma once

#include <bitset>
#include <cstddef>
#include <string_view>

enum class ImportEncoding { Utf8, Cp932 };

class EncodingValidator {
 public:
  explicit EncodingValidator(ImportEncoding encoding);

  // The sequences of bytes that start no character: each such byte counts once, and so does a
  // character cut off at the end of bytes.
  std::size_t CountInvalid(std::string_view bytes) const;
  ImportEncoding encoding() const { return encoding_; }

 private:
  ImportEncoding encoding_;
  // For code page 932: which lead and trail byte pairs the Windows table maps to a character.
  const std::bitset<65536>* mappedPairs_ = nullptr;
};

// True when every byte sequence of bytes is a UTF-8 character.
inline bool IsValidUtf8(std::string_view bytes) { return EncodingValidator(ImportEncoding::Utf8).CountInvalid(bytes) == 0; }
