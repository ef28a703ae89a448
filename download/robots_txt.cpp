// The robots.txt parser and matcher.
#include "robots_txt.h"

#include <charconv>
#include <vector>

#include "percent_escape.h"
#include "text_toolkit.h"

namespace {

bool IsUnreserved(unsigned char c) {
  return IsAsciiAlphanumeric(static_cast<char>(c)) || c == '-' || c == '.' || c == '_' || c == '~';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// One form for paths and patterns alike: escapes of unreserved characters decoded, other escapes
// in upper case, bytes outside ASCII encoded, and in the query ":" and "/" encoded (RFC 9309's
// /foo/bar?baz=https://foo.bar matches /foo/bar?baz=https%3A%2F%2Ffoo.bar).
std::string Normalise(std::string_view path) {
  std::string out;
  bool inQuery = false;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const auto c = static_cast<unsigned char>(path[i]);
    if (c == '%' && i + 2 < path.size() && IsHexDigit(path[i + 1]) && IsHexDigit(path[i + 2])) {
      const auto decoded = static_cast<unsigned char>(HexDigitValue(path[i + 1]) * 16 + HexDigitValue(path[i + 2]));
      if (IsUnreserved(decoded)) out += static_cast<char>(decoded);
      else AppendPercentEscape(decoded, out);
      i += 2;
      continue;
    }
    if (c == '?') inQuery = true;
    if (c >= 0x80 || (inQuery && (c == ':' || c == '/'))) {
      AppendPercentEscape(c, out);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Where needle first occurs in text at or after from, or npos: Knuth, Morris and Pratt's search,
// which reads each byte of text once, so that no pattern can make a match take quadratic time.
std::size_t FindFrom(std::string_view text, std::string_view needle, std::size_t from) {
  if (needle.empty()) return from;
  std::vector<std::size_t> border(needle.size(), 0);  // the longest proper border of needle[0..i]
  for (std::size_t i = 1, k = 0; i < needle.size(); ++i) {
    while (k > 0 && needle[i] != needle[k]) k = border[k - 1];
    if (needle[i] == needle[k]) ++k;
    border[i] = k;
  }
  for (std::size_t i = from, k = 0; i < text.size(); ++i) {
    while (k > 0 && text[i] != needle[k]) k = border[k - 1];
    if (text[i] == needle[k]) ++k;
    if (k == needle.size()) return i + 1 - k;
  }
  return std::string_view::npos;
}

// Whether the pattern ("*" any run of characters, "$" at its end the end of the path) matches the
// path's start. The pieces between the stars are found in turn, each at its leftmost place after
// the one before: with "*" the only wildcard, a match exists exactly when that one does, and the
// path is read once per rule however many stars there are.
bool Matches(std::string_view pattern, std::string_view path) {
  const bool toTheEnd = pattern.ends_with('$');
  if (toTheEnd) pattern.remove_suffix(1);
  const std::size_t firstStar = pattern.find('*');
  if (firstStar == std::string_view::npos) return toTheEnd ? path == pattern : path.starts_with(pattern);
  if (!path.starts_with(pattern.substr(0, firstStar))) return false;
  std::size_t at = firstStar;  // the path is matched up to here
  std::size_t pieceStart = firstStar + 1;
  for (std::size_t star; (star = pattern.find('*', pieceStart)) != std::string_view::npos; pieceStart = star + 1) {
    const std::string_view piece = pattern.substr(pieceStart, star - pieceStart);
    const std::size_t found = FindFrom(path, piece, at);
    if (found == std::string_view::npos) return false;
    at = found + piece.size();
  }
  const std::string_view last = pattern.substr(pieceStart);
  if (toTheEnd) return path.size() >= at + last.size() && path.ends_with(last);
  return FindFrom(path, last, at) != std::string_view::npos;
}

// The product token of a user-agent line: its leading letters, "_" and "-".
std::string_view ProductToken(std::string_view value) {
  std::size_t n = 0;
  while (n < value.size() && (IsAsciiAlpha(value[n]) || value[n] == '_' || value[n] == '-')) ++n;
  return value.substr(0, n);
}

}  // namespace

RobotsRules RobotsRules::DisallowAll() {
  RobotsRules rules;
  rules.rules_.push_back({false, "/"});
  return rules;
}

RobotsRules RobotsRules::Parse(std::string_view text, std::string_view productToken) {
  text = text.substr(0, kRobotsTxtReadLimit);
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a UTF-8 byte-order mark is no part of the first line
  RobotsRules ours, star;
  bool oursFound = false;
  // The group being read: which of the two it feeds, and whether its user-agent lines are over.
  bool forUs = false, forStar = false, inRules = false;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", at);
    std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    at = end == std::string_view::npos ? text.size() : end + 1;
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, colon)), value = Trim(line.substr(colon + 1));
    if (EqualsIgnoringAsciiCase(key, "user-agent")) {
      if (inRules) forUs = forStar = inRules = false;
      if (value == "*") forStar = true;
      else if (!productToken.empty() && EqualsIgnoringAsciiCase(ProductToken(value), productToken)) forUs = oursFound = true;
      continue;
    }
    const bool allow = EqualsIgnoringAsciiCase(key, "allow"), disallow = EqualsIgnoringAsciiCase(key, "disallow");
    const bool delay = EqualsIgnoringAsciiCase(key, "crawl-delay");
    if (!allow && !disallow && !delay) continue;  // sitemap and other lines do not end a group
    inRules = true;
    for (RobotsRules* group : {forUs ? &ours : nullptr, forStar ? &star : nullptr}) {
      if (!group) continue;
      if (delay) {
        double seconds = 0;
        const auto [ptr, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
        if (error == std::errc() && ptr == value.data() + value.size() && seconds >= 0 && !group->crawlDelay_)
          group->crawlDelay_ = seconds;
      } else if (!value.empty()) {
        group->rules_.push_back({allow, Normalise(value)});
      }
    }
  }
  return oursFound ? ours : star;
}

bool RobotsRules::Allows(std::string_view pathAndQuery) const {
  if (pathAndQuery == "/robots.txt") return true;
  const std::string path = Normalise(pathAndQuery);
  std::size_t longest = 0;
  bool allowed = true, matched = false;
  for (const Rule& rule : rules_) {
    if (!Matches(rule.pattern, path)) continue;
    if (!matched || rule.pattern.size() > longest) {
      allowed = rule.allow;
      longest = rule.pattern.size();
      matched = true;
    } else if (rule.pattern.size() == longest && rule.allow) {
      allowed = true;
    }
  }
  return allowed;
}

std::optional<RobotsRules> RobotsRulesOfAnswer(int status, bool whole, bool tooManyRedirects, std::string_view text,
                                               std::string_view productToken) {
  if (tooManyRedirects || (status >= 400 && status < 500 && status != 429)) return RobotsRules::AllowAll();
  if (whole && status >= 200 && status < 300) return RobotsRules::Parse(text, productToken);
  return std::nullopt;
}
