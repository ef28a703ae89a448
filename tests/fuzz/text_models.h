// Slow, plain models of the core's text rules, one character at a time, that the fuzz targets check the core against.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace model {

inline bool IsLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
inline bool IsTrail(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Code page 932 characters: a lead byte with a trail byte after it is one character, any other byte is one.
inline std::vector<std::string> Cp932Chars(std::string_view bytes) {
  std::vector<std::string> chars;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const bool pair = i + 1 < bytes.size() && IsLead(static_cast<unsigned char>(bytes[i])) &&
                      IsTrail(static_cast<unsigned char>(bytes[i + 1]));
    const std::size_t length = pair ? 2 : 1;
    chars.emplace_back(bytes.substr(i, length));
    i += length;
  }
  return chars;
}

// A line ends at CR LF or at a lone CR; a lone LF is part of its line; the end of the bytes ends an open line.
inline std::vector<std::string> Lines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string current;
  bool open = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      lines.push_back(current);
      current.clear();
      open = false;
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      current += bytes[i];
      open = true;
    }
  }
  if (open) lines.push_back(current);
  return lines;
}

// The merge's rule for a page: CR LF, a lone CR and a lone LF each end a line.
inline std::vector<std::string> PageLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string current;
  bool open = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      lines.push_back(current);
      current.clear();
      open = false;
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      current += bytes[i];
      open = true;
    }
  }
  if (open) lines.push_back(current);
  return lines;
}

// The rewrite step by step: find "src=" from the search position, pass over the next character, insert the
// base before a "/" right after it unless a second "/" follows, go on searching from that "/" (or the base).
// The base must hold no "src=".
inline std::string Absolutize(std::string_view line, std::string_view base) {
  std::vector<std::string> text = Cp932Chars(line);
  const std::vector<std::string> baseChars = Cp932Chars(base);
  std::size_t search = 0;
  for (;;) {
    std::size_t k = search;
    while (k + 3 < text.size() && !(text[k] == "s" && text[k + 1] == "r" && text[k + 2] == "c" && text[k + 3] == "="))
      ++k;
    if (k + 3 >= text.size()) break;
    if (k + 5 < text.size() && text[k + 5] == "/" && !(k + 6 < text.size() && text[k + 6] == "/"))
      text.insert(text.begin() + static_cast<std::ptrdiff_t>(k + 5), baseChars.begin(), baseChars.end());
    search = k + 5;
  }
  std::string joined;
  for (const std::string& c : text) joined += c;
  return joined;
}

// What the merge writes for one page: every line rewritten, each followed by CR LF; a line that is
// exactly "-----COMMENT:" or "-----PING:" goes out as "-----" and the head on two lines.
inline std::string MergedPage(std::string_view page, std::string_view base) {
  std::string out;
  for (const std::string& line : PageLines(page)) {
    if (line == "-----COMMENT:" || line == "-----PING:") out += "-----\r\n" + line.substr(5) + "\r\n";
    else out += Absolutize(line, base) + "\r\n";
  }
  return out;
}

// UTF-8 characters of a path; false when the bytes are no valid UTF-8 (then the model has no say).
inline bool Utf8Chars(std::string_view bytes, std::vector<std::string>& chars) {
  chars.clear();
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (b < 0x80) length = 1;
    else if (b >= 0xC2 && b <= 0xDF) length = 2;
    else if (b == 0xE0) { length = 3; low = 0xA0; }
    else if (b >= 0xE1 && b <= 0xEC) length = 3;
    else if (b == 0xED) { length = 3; high = 0x9F; }
    else if (b >= 0xEE && b <= 0xEF) length = 3;
    else if (b == 0xF0) { length = 4; low = 0x90; }
    else if (b >= 0xF1 && b <= 0xF3) length = 4;
    else if (b == 0xF4) { length = 4; high = 0x8F; }
    else return false;
    if (i + length > bytes.size()) return false;
    for (std::size_t j = 1; j < length; ++j) {
      const auto c = static_cast<unsigned char>(bytes[i + j]);
      if (j == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF)) return false;
    }
    chars.emplace_back(bytes.substr(i, length));
    i += length;
  }
  return true;
}

// The cut of a dropped path: the highest separator among the characters 1 to L - 2 (counted from 1).
inline std::size_t SplitPosition(const std::vector<std::string>& chars) {
  for (std::size_t position = chars.size() >= 2 ? chars.size() - 2 : 0; position >= 1; --position)
    if (chars[position - 1] == "\\" || chars[position - 1] == "/") return position;
  return 0;
}

}  // namespace model
