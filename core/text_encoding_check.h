// Counts the byte sequences of a text that are no character of its encoding.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "text_toolkit.h"  // IsValidUtf8

enum class ImportEncoding { Utf8, Cp932 };

// For code page 932: 1 for each lead and trail byte pair that the Windows table maps to a character.
using Cp932PairTable = std::array<unsigned char, 65536>;

class EncodingValidator {
 public:
  explicit EncodingValidator(ImportEncoding encoding);

  // The sequences of bytes that start no character: each such byte counts once, and so does a
  // character cut off at the end of bytes.
  std::size_t CountInvalid(std::string_view bytes) const;
  // Whether CountInvalid would count any: the test stops at the first such sequence.
  bool HasInvalid(std::string_view bytes) const;
  ImportEncoding encoding() const { return encoding_; }

 private:
  ImportEncoding encoding_;
  const Cp932PairTable* mappedPairs_ = nullptr;  // for code page 932
};
