// The links of a page as the HTML tokenizer reads them, case by case.
#include "page_links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives FindPageLinks and FindFeedLinks short texts and compares the addresses they return, in
// page order, with repeats and empty values kept. Most of the checks are rows of one table, each a
// page and its expected links; the base address and the feeds have tests of their own. Addresses
// come back as the page gives them, with character references decoded but nothing resolved against
// a base. In the table an address named "no" marks markup that must not be read as a link.
struct Case {
  const char* what;
  std::string page;
  std::vector<std::string> links;
};

class PageLinksTest : public ::testing::TestWithParam<Case> {};

// The test's name holds only the row's number, so a failure prints the row's description too.
TEST_P(PageLinksTest, FindsTheLinksTheTokenizerSees) {
  EXPECT_EQ(FindPageLinks(GetParam().page).links, GetParam().links) << GetParam().what;
}

// Rows that are easy to break: the NUL page passes its length, 14, because a string made from the
// bare literal would end at the NUL. Its expected value is split before "b", or the hex escape
// would take the b as another digit. In the double-escaped script the first </script> closes only
// the inner script, so the link after it is still text; --> ends the comment and the next
// </script> ends the element. The function at the end names rows by number, since gtest names
// allow no blanks or punctuation; a row put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageLinksTest,
    ::testing::Values(
        Case{"quoted, single-quoted and unquoted", R"(<a href="a">x</a><a href='b'><A HREF=c>)", {"a", "b", "c"}},
        Case{"blanks around = and attributes before", "<a\n class=x  href\t=\r\n \"d\">", {"d"}},
        Case{"area, frame and iframe src; img and link are no links",
             R"(<area href=e><frame src=f><iframe src="g"></iframe><img src=h><link href=i><script src=j></script>)",
             {"e", "f", "g"}},
        Case{"a repeated attribute keeps its first value", "<a href=first href=second>", {"first"}},
        Case{"a name repeated in another case after many others keeps its first value",
             "<a HREF=first" + [] { std::string many; for (int i = 0; i < 300; ++i) many += " x" + std::to_string(i); return many; }() +
                 " x7=again Href=second>",
             {"first"}},
        Case{"character references", R"(<a href="?a=1&amp;b=2&lt;&#x41;&#66;&#128;&#0;">)",
             {"?a=1&b=2<AB\xE2\x82\xAC\xEF\xBF\xBD"}},
        Case{"a legacy reference before = or a letter stays as written", R"(<a href="?x=1&copy=2&notit;&not;&amp">)",
             {"?x=1&copy=2&notit;\xC2\xAC&"}},
        Case{"a reference with no digits stays", R"(<a href="&#;&#x;&q;">)", {"&#;&#x;&q;"}},
        Case{"CR LF and CR in a value become LF", "<a href=\"a\r\nb\rc\">", {"a\nb\nc"}},
        Case{"NUL becomes U+FFFD", std::string("<a href=\"a\0b\">", 14), {"a\xEF\xBF\xBD" "b"}},
        Case{"comments hold no tags", "<!-- <a href=no> --><a href=1><!--><a href=2><!---><a href=3><!-- --!><a href=4>",
             {"1", "2", "3", "4"}},
        Case{"a comment runs to the end", "<!-- <a href=no>", {}},
        Case{"doctype, bogus comments and processing instructions", "<!DOCTYPE html><! <a href=no> ><a href=1><?x <a href=no>?>",
             {"1"}},
        Case{"script text holds no tags", "<script>document.write('<a href=no>')</script><a href=1>", {"1"}},
        Case{"an escaped script ends at </script>", "<script><!-- <a href=no> </script><a href=1>", {"1"}},
        Case{"a double-escaped script does not end at </script>",
             "<script><!--<script></script><a href=no></script>--></script><a href=1>", {"1"}},
        Case{"style, title, textarea, xmp, noembed, noframes, iframe text",
             "<style><a href=no></style ><title><a href=no></title><textarea><a href=no></TEXTAREA>"
             "<xmp><a href=no></xmp><noembed><a href=no></noembed><noframes><a href=no></noframes>"
             "<iframe src=i><a href=no></iframe><a href=1>",
             {"i", "1"}},
        Case{"a raw-text end tag needs a blank, / or > after its name", "<style></styles><a href=no></style/><a href=1>",
             {"1"}},
        Case{"noscript is read as HTML", "<noscript><a href=1></noscript>", {"1"}},
        Case{"a > inside a quoted end-tag attribute", "<p></p title=\">\"><a href=1>", {"1"}},
        Case{"a tag the page leaves open is no tag", "<a href=1><a href=\"2", {"1"}},
        Case{"an unquoted value ends at > and blank", "<a href=a\"b'c=d>x <a href=e f>", {"a\"b'c=d", "e"}},
        Case{"self-closing and stray slashes; an unquoted value keeps its /", "<a/href=1/><a / href=2 /><a href=3/ >", {"1/", "2", "3/"}},
        Case{"an empty value", "<a href>x<a href=>y<a href=''>", {"", "", ""}},
        Case{"after plaintext everything is text", "<a href=1><plaintext><a href=no>", {"1"}},
        Case{"< not before a letter is text", "a < b <3 <a href=1>", {"1"}},
        Case{"UTF-8 passes through", "<a href=\"/記事/\xE3\x81\x82\">", {"/記事/\xE3\x81\x82"}}),
    [](const ::testing::TestParamInfo<Case>& param) { return "case" + std::to_string(param.index); });

TEST(PageLinks, TheFirstBaseHrefCounts) {
  // The first base has no href and is passed over, the second counts, the third is ignored.
  const PageLinks found = FindPageLinks("<base target=_top><base href=\"/blog/\"><base href=/other/><a href=x>");
  ASSERT_TRUE(found.base.has_value());
  EXPECT_EQ(*found.base, "/blog/");
  // Without a base the result is nullopt, which a caller can tell from an empty href.
  EXPECT_FALSE(FindPageLinks("<a href=x>").base.has_value());
}

TEST(PageLinks, FeedItemsOfRss1AndAtom) {
  // The article's address stands in three places, the rdf:li, the item's rdf:about and its link
  // text, and comes back twice, so a caller has to expect repeats. The channel's own address and
  // the markup inside its title must not come back.
  const std::string rss = R"(<?xml version="1.0" encoding="UTF-8"?>
<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" xmlns="http://purl.org/rss/1.0/">
<channel rdf:about="https://fanblogs.jp/ponsuke/index1_0.rdf"><title>t &amp; <a href=no></title>
<items><rdf:Seq><rdf:li rdf:resource="https://fanblogs.jp/ponsuke/archive/2/0"/></rdf:Seq></items></channel>
<item rdf:about="https://fanblogs.jp/ponsuke/archive/2/0"><link>https://fanblogs.jp/ponsuke/archive/2/0</link></item>
</rdf:RDF>)";
  EXPECT_EQ(FindFeedLinks(rss), (std::vector<std::string>{"https://fanblogs.jp/ponsuke/archive/2/0",
                                                          "https://fanblogs.jp/ponsuke/archive/2/0"}));
  // Atom carries the address in the link's href, not in its text, and a relative one stays
  // relative.
  EXPECT_EQ(FindFeedLinks("<feed><entry><link href=\"/a/1\"/></entry></feed>"), std::vector<std::string>{"/a/1"});
}

}  // namespace
