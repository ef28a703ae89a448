// robots.txt by RFC 9309: its own examples, then the parser's edges.
#include "robots_txt.h"

#include <gtest/gtest.h>

namespace {

// The example file of RFC 9309, section 5.1, with the answers the RFC gives for each crawler.
constexpr const char* kRfcExample =
    "User-Agent: *\n"
    "Disallow: *.gif$\n"
    "Disallow: /example/\n"
    "Allow: /publications/\n"
    "\n"
    "User-Agent: foobot\n"
    "Disallow:/\n"
    "Allow:/example/page.html\n"
    "Allow:/example/allowed.gif\n"
    "\n"
    "User-Agent: barbot\n"
    "User-Agent: bazbot\n"
    "Disallow: /example/page.html\n"
    "\n"
    "User-Agent: quxbot\n"
    "\n"
    "EOF\n";

// A crawler with a group of its own gets that group alone, and the "*" group serves only those
// without one. So barbot may fetch /example/other.gif, which "*" forbids twice over, and quxbot,
// whose group has no rules, may fetch everything. Names match in any case.
TEST(RobotsTxt, TheRfcsExample) {
  struct { const char* agent; const char* path; bool allowed; } cases[] = {
      {"foobot", "/example/page.html", true},
      {"foobot", "/example/allowed.gif", true},
      {"foobot", "/", false},
      {"foobot", "/other", false},
      {"barbot", "/example/page.html", false},
      {"bazbot", "/example/page.html", false},
      {"barbot", "/example/other.gif", true},
      {"quxbot", "/example/", true},
      {"quxbot", "/anything.gif", true},
      {"otherbot", "/example/", false},
      {"otherbot", "/publications/", true},
      {"otherbot", "/image.gif", false},
      {"otherbot", "/image.gif?x", true},
      {"otherbot", "/", true},
      {"FOOBOT", "/other", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RobotsRules::Parse(kRfcExample, c.agent).Allows(c.path), c.allowed) << c.agent << " " << c.path;
}

// Both rules match the .gif: the Allow is 14 characters long and the Disallow 28, so the Disallow
// decides. For /example/page/ only the Allow matches.
TEST(RobotsTxt, TheLongestMatchWins) {
  // RFC 9309, section 5.2.
  const RobotsRules rules = RobotsRules::Parse(
      "User-Agent: foobot\nAllow: /example/page/\nDisallow: /example/page/disallowed.gif\n", "foobot");
  EXPECT_TRUE(rules.Allows("/example/page/"));
  EXPECT_FALSE(rules.Allows("/example/page/disallowed.gif"));
  // A tie goes to allow.
  const RobotsRules tie = RobotsRules::Parse("user-agent: *\ndisallow: /a\nallow: /a\n", "hakobinger-cli");
  EXPECT_TRUE(tie.Allows("/a"));
}

// Pattern and path are compared in one encoded form: %62%61%7A equals baz, %e3 equals %E3, and raw
// UTF-8 equals its escapes. An escaped slash in the path is still not a plain one. "$" is an
// anchor only as the pattern's last character, so /a$b is matched as written.
TEST(RobotsTxt, SpecialCharactersAndEncoding) {
  // RFC 9309, section 2.2.3, and the path table of section 2.2.2.
  struct { const char* pattern; const char* path; bool matches; } cases[] = {
      {"/foo/bar?baz=quz", "/foo/bar?baz=quz", true},
      {"/foo/bar?baz=https://foo.bar", "/foo/bar?baz=https%3A%2F%2Ffoo.bar", true},
      {"/foo/bar/\xE3\x83\x84", "/foo/bar/%E3%83%84", true},
      {"/foo/bar/%E3%83%84", "/foo/bar/%E3%83%84", true},
      {"/foo/bar/%62%61%7A", "/foo/bar/baz", true},
      {"/foo/bar/%e3%83%84", "/foo/bar/%E3%83%84", true},
      {"/foo/bar/%2F", "/foo/bar//", false},
      {"/this/path/*/x", "/this/path/a/b/x", true},
      {"/this/path/*$", "/this/path/", true},
      {"/this/path/$", "/this/path/x", false},
      {"/this/path/$", "/this/path/", true},
      {"*.php", "/index.php?x", true},
      {"*.php$", "/index.php?x", false},
      {"/fish*", "/fish.html", true},
      {"/fish", "/Fish.asp", false},
      {"/a$b", "/a$b", true},
  };
  for (const auto& c : cases) {
    // The pattern is the only rule, in the group that agent "x" falls back to, so a path is
    // forbidden exactly when the pattern matches.
    const RobotsRules rules = RobotsRules::Parse(std::string("User-agent: *\nDisallow: ") + c.pattern + "\n", "x");
    EXPECT_EQ(!rules.Allows(c.path), c.matches) << c.pattern << " on " << c.path;
  }
}

TEST(RobotsTxt, StarsAndTheEndAnchor) {
  // The pieces between stars found in turn: repeats, overlaps, empty pieces, "$" after stars.
  const std::string aaab = "/" + std::string(5000, 'a') + "b";
  // A last piece before "$" has to be matched at the end of the path, not where it first occurs:
  // in /ababab the first "abab" ends two characters early, and only the second reaches the end.
  // Pieces may not share characters: in /aba, "ab" leaves just "a", so "ba" is not found. In the
  // long rows 4999 a's and the b fit from the second a on, while 5001 are more than the path has.
  struct { std::string pattern; std::string path; bool matches; } cases[] = {
      {"/*aab", "/aaab", true},
      {"/*abab$", "/ababab", true},
      {"/*abab$", "/ababa", false},
      {"/a*a*a", "/aa", false},
      {"/a*a*a", "/aaa", true},
      {"/**x**", "/yx", true},
      {"/*", "/", true},
      {"*", "/", true},
      {"/*$", "/anything", true},
      {"/x*$", "/", false},
      {"/*a*b$", "/xaxbxb", true},
      {"/*a*b$", "/xbxa", false},
      {"/*b*b$", "/b", false},
      {"/*ab*ba", "/aba", false},
      {"/*ab*ba", "/abba", true},
      {"/*$x$", "/a$x", true},
      {"/*" + std::string(4999, 'a') + "b", aaab, true},
      {"/*" + std::string(5001, 'a') + "b", aaab, false},
      {"/*" + std::string(4999, 'a') + "b$", aaab, true},
      {"/*" + std::string(4999, 'a') + "c", aaab, false},
  };
  for (const auto& c : cases) {
    const RobotsRules rules = RobotsRules::Parse("User-agent: *\nDisallow: " + c.pattern + "\n", "x");
    // Cuts the 5000-character rows down to a readable message.
    EXPECT_EQ(!rules.Allows(c.path), c.matches) << c.pattern.substr(0, 40) << " on " << c.path.substr(0, 40);
  }
}

TEST(RobotsTxt, GroupsAndLines) {
  // Several groups for one agent are one; comments, CR line ends, blanks, other keys; the product token
  // of a user-agent line is its leading letters.
  const RobotsRules rules = RobotsRules::Parse(
      "# hello\r\nuser-agent: Hakobinger-CLI/1.0 # us\r\ndisallow: /a\r\nsitemap: /s.xml\r\n"
      "user-agent: *\r\ndisallow: /\r\n\r\nUSER-AGENT:hakobinger-cli\r\nDisallow : /b \r\nCrawl-delay: 2.5\r\n",
      "hakobinger-cli");
  // This rule is from the first group and /b from the last; the "*" group between them neither
  // ends the merging nor adds its "disallow: /", or /c would be forbidden too.
  EXPECT_FALSE(rules.Allows("/a"));
  EXPECT_FALSE(rules.Allows("/b/c"));
  EXPECT_TRUE(rules.Allows("/c"));
  // 2.5 has an exact binary form, so comparing for equality is sound.
  EXPECT_EQ(rules.CrawlDelay(), 2.5);
  // Rules before any user-agent belong to no group; an empty Disallow forbids nothing.
  const RobotsRules none = RobotsRules::Parse("disallow: /\nuser-agent: *\ndisallow:\n", "hakobinger-cli");
  EXPECT_TRUE(none.Allows("/"));
  // No delay is nullopt, not zero.
  EXPECT_FALSE(none.CrawlDelay());
  EXPECT_TRUE(RobotsRules::Parse("", "x").Allows("/x"));
  EXPECT_FALSE(RobotsRules::Parse("user-agent: *\ncrawl-delay: 1\n", "x").CrawlDelay() == std::nullopt);
}

TEST(RobotsTxt, AllOrNothingAndRobotsTxtItself) {
  EXPECT_TRUE(RobotsRules::AllowAll().Allows("/ponsuke/"));
  EXPECT_FALSE(RobotsRules::DisallowAll().Allows("/ponsuke/"));
  // robots.txt itself stays allowed even when all else is forbidden.
  EXPECT_TRUE(RobotsRules::DisallowAll().Allows("/robots.txt"));
}

// What each answer to robots.txt leaves allowed, for the crawl and the image download alike.
TEST(RobotsTxt, EachAnswerGivesItsRules) {
  // Three results are possible: the parsed rules for a whole 2xx, everything allowed for a 4xx
  // other than 429 or for too many redirects, and no rules at all for the rest. Status 0 stands
  // for two cases, which only tooManyRedirects tells apart.
  const struct {
    const char* name;
    int status;
    bool whole;
    bool tooManyRedirects;
    std::optional<bool> allowsPrivate;  // nullopt: nothing may be fetched
  } cases[] = {
      {"200 with its text", 200, true, false, false},
      {"204 with its text", 204, true, false, false},
      {"200 cut short", 200, false, false, std::nullopt},
      {"404", 404, true, false, true},
      {"403", 403, true, false, true},
      {"410 cut short", 410, false, false, true},
      {"429", 429, true, false, std::nullopt},
      {"500", 500, true, false, std::nullopt},
      {"503", 503, true, false, std::nullopt},
      {"a redirect not followed", 301, true, false, std::nullopt},
      {"too many redirects", 0, false, true, true},
      {"no answer", 0, false, false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<RobotsRules> rules =
        RobotsRulesOfAnswer(c.status, c.whole, c.tooManyRedirects, "User-agent: *\nDisallow: /private/\n", "hakobinger");
    // Has to stop the test on a mismatch, as the lines below read both optionals.
    ASSERT_EQ(rules.has_value(), c.allowsPrivate.has_value());
    if (!rules) continue;
    // Each row passes the same text, so true for a 404 shows that the body of an error answer is
    // not read as rules.
    EXPECT_EQ(rules->Allows("/private/a.jpg"), *c.allowsPrivate);
    EXPECT_TRUE(rules->Allows("/public/a.jpg"));
  }
}

TEST(RobotsTxt, OnlyTheFirst500KiBAreRead) {
  std::string text = "user-agent: *\n";
  // The 14 bytes of the user-agent line come first, so the limit falls 14 bytes before the end of
  // the # run. The cut is inside a comment, and the Disallow after it would forbid /a if it were
  // read.
  text += std::string(kRobotsTxtReadLimit, '#') + "\ndisallow: /\n";
  EXPECT_TRUE(RobotsRules::Parse(text, "x").Allows("/a"));
}

}  // namespace
