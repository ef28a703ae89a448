// robots.txt as RFC 9309 reads it: the group for our product token, its longest matching rule, its Crawl-delay.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RobotsRules {
 public:
  // Every path allowed: robots.txt missing (4xx), or empty.
  static RobotsRules AllowAll() { return RobotsRules(); }
  // Every path forbidden: robots.txt could not be read (5xx, no answer).
  static RobotsRules DisallowAll();
  // The rules of the group whose user-agent is productToken (compared without regard to case;
  // several such groups are one), else of the "*" group, else none. Only the first 500 KiB count.
  static RobotsRules Parse(std::string_view text, std::string_view productToken);

  // Whether a path with its query ("/a/b?c") may be fetched: the longest matching pattern decides,
  // "allow" winning a tie; no match allows; /robots.txt itself is always allowed.
  bool Allows(std::string_view pathAndQuery) const;

  // The group's Crawl-delay in seconds, if it gives one.
  std::optional<double> CrawlDelay() const { return crawlDelay_; }

 private:
  struct Rule {
    bool allow;
    std::string pattern;  // normalised like the paths it is matched against
  };
  std::vector<Rule> rules_;
  std::optional<double> crawlDelay_;
};

// The rules robots.txt's answer gives (RFC 9309, 2.3.1): a whole 2xx answer its text's; a 4xx other
// than 429, or more redirects than are followed, none at all (every path allowed); nullopt for any
// other answer (5xx, 429, a failure), when nothing may be fetched from the host.
std::optional<RobotsRules> RobotsRulesOfAnswer(int status, bool whole, bool tooManyRedirects, std::string_view text,
                                               std::string_view productToken);

// The limit of robots.txt that is read: 500 KiB.
inline constexpr std::size_t kRobotsTxtReadLimit = 500 * 1024;
