// What both HTTP clients share: header look-up and the program's User-Agent.
#include "http_client.h"

#include "program_identity.h"

namespace {

// Builds the program's User-Agent text and finds headers by name, folding just the letters A to Z,
// so the locale plays no part in the match.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

// With a repeated header the first in the list wins. The view points into headers, so it must not
// outlive that list or a change to it.
std::optional<std::string_view> FindHeader(const HttpHeaders& headers, std::string_view name) {
  for (const auto& [key, value] : headers)
    if (SameLetters(key, name)) return std::string_view(value);
  return std::nullopt;
}

std::string ProgramUserAgent() {
  return "hakobinger-cli/" + std::string(ProgramVersion) + " (" + std::string(ProgramNameEnglish) + "; +" +
         std::string(ProgramHomePage) + ")";
}
