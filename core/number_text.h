// Numbers as the reports write them: digits grouped by three with commas ("131,072").
#pragma once

#include <cstdint>
#include <string>

inline std::string Grouped(std::uint64_t number) {
  const std::string digits = std::to_string(number);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}
