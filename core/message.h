// Fixed user-visible messages: lines joined with CR LF, none after the last.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

inline std::string JoinMessageLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  bool first = true;
  for (std::string_view line : lines) {
    if (!first) text += "\r\n";
    text += line;
    first = false;
  }
  return text;
}
