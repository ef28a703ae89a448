// Fuzz target: robots.txt of any bytes, its rules and their matching, against a plain model on short rules.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_scratch.h"
#include "robots_txt.h"

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// The model's patterns and paths: printable ASCII that no normalising changes ("%" escapes, "?"
// with its query rules and "#" comments left out), short enough for the table below.
bool Plain(std::string_view s) {
  if (s.empty() || s.size() > 64) return false;
  for (const char c : s) {
    if (c < 0x21 || c > 0x7E || c == '%' || c == '?' || c == '#') return false;
  }
  return true;
}

// Whether pattern matches the start of path, by the rules' definition: "*" any run, "$" at the
// end the path's end, everything else itself. matches[i][j]: pattern from i matches path from j.
bool ModelMatches(std::string_view pattern, std::string_view path) {
  const std::size_t n = pattern.size(), m = path.size();
  std::vector<std::vector<char>> matches(n + 1, std::vector<char>(m + 1, 0));
  for (std::size_t j = 0; j <= m; ++j) matches[n][j] = 1;
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = m + 1; j-- > 0;) {
      if (pattern[i] == '$' && i + 1 == n) matches[i][j] = j == m;
      else if (pattern[i] == '*') matches[i][j] = matches[i + 1][j] || (j < m && matches[i][j + 1]);
      else matches[i][j] = j < m && pattern[i] == path[j] && matches[i + 1][j + 1];
    }
  }
  return matches[0][0];
}

struct ModelRule {
  bool allow;
  std::string pattern;
};

// The longest matching pattern decides, allow winning a tie; no match allows.
bool ModelAllows(const std::vector<ModelRule>& rules, std::string_view path) {
  bool allowed = true, matched = false;
  std::size_t longest = 0;
  for (const ModelRule& rule : rules) {
    if (!ModelMatches(rule.pattern, path)) continue;
    if (!matched || rule.pattern.size() > longest) allowed = rule.allow, longest = rule.pattern.size(), matched = true;
    else if (rule.pattern.size() == longest && rule.allow) allowed = true;
  }
  return allowed;
}

// The path with its letters and digits written as escapes: the same path to a server.
std::string Escaped(std::string_view path) {
  std::string out;
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : path) {
    const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (unreserved) (out += '%') += kHex[(c >> 4) & 15], out += kHex[c & 15];
    else out += c;
  }
  return out;
}

// Every LF that no CR comes before as CR LF.
std::string WithCrLf(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The paths asked about: each line's value as a path, and a few of every site's.
  std::vector<std::string> paths = {"/", "/a", "/example/page.html", "/index.html?x=1", "/a%2Fb", ""};
  std::vector<ModelRule> modelRules;
  for (std::string_view line : Lines(text)) {
    line = line.substr(0, line.find('#'));
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string key(Trim(line.substr(0, colon)));
    for (char& c : key) c = Lower(c);
    const std::string_view value = Trim(line.substr(colon + 1));
    if (paths.size() < 32) paths.emplace_back(value);
    if ((key == "allow" || key == "disallow") && Plain(value)) modelRules.push_back({key == "allow", std::string(value)});
  }

  // Any bytes: the matcher ends, robots.txt itself stays allowed, and neither escaped letters nor
  // CR LF line ends change an answer.
  const std::string crLf = WithCrLf(text);
  for (const std::string_view agent : {"foobot", "hakobinger-cli"}) {
    const RobotsRules rules = RobotsRules::Parse(text, agent);
    const RobotsRules crLfRules = RobotsRules::Parse(crLf, agent);
    fuzz::Check(rules.Allows("/robots.txt"), "robots.txt itself is forbidden");
    for (const std::string& path : paths) {
      const bool allowed = rules.Allows(path);
      fuzz::Check(crLfRules.Allows(path) == allowed, "CR LF line ends change an answer");
      if (path != "/robots.txt" && path.find('%') == std::string::npos)  // escaping would change an escape's digits
        fuzz::Check(rules.Allows(Escaped(path)) == allowed, "escaped letters change an answer");
    }
    fuzz::Check(rules.CrawlDelay() == crLfRules.CrawlDelay(), "CR LF line ends change the Crawl-delay");
  }

  // The short plain rules in one group for every agent: the matcher answers as the model does.
  std::string group = "User-agent: *\n";
  for (const ModelRule& rule : modelRules) group += (rule.allow ? "Allow: " : "Disallow: ") + rule.pattern + "\n";
  const RobotsRules rules = RobotsRules::Parse(group, "hakobinger-cli");
  for (const std::string& path : paths) {
    if ((!path.empty() && !Plain(path)) || path == "/robots.txt") continue;
    fuzz::Check(rules.Allows(path) == ModelAllows(modelRules, path), "the matcher and the model disagree");
  }
  return 0;
}
