// The blog's scope, its article pages and where they are saved; the MT entry test.
#include "blog_scope.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "mt_page.h"

namespace {

TEST(BlogScope, TakesTheBlogsPathOnItsHost) {
  const std::optional<BlogScope> scope = BlogScope::FromBlogUrl("https://fanblogs.jp/ponsuke");
  ASSERT_TRUE(scope);
  EXPECT_EQ(scope->Top().Text(), "https://fanblogs.jp/ponsuke/");
  EXPECT_EQ(scope->Feed().Text(), "https://fanblogs.jp/ponsuke/index1_0.rdf");
  EXPECT_EQ(scope->Robots().Text(), "https://fanblogs.jp/robots.txt");
  // The closing slash of the top address is part of the match: /ponsuke2/ is out, and so is
  // /ponsuke itself, although FromBlogUrl accepts it. An http address on the same host is in, but
  // comes back with the scope's https. Another host name or port is out.
  struct { const char* address; const char* inScope; } cases[] = {
      {"https://fanblogs.jp/ponsuke/archive/1/0", "https://fanblogs.jp/ponsuke/archive/1/0"},
      {"http://fanblogs.jp/ponsuke/index2_0.html", "https://fanblogs.jp/ponsuke/index2_0.html"},
      {"https://fanblogs.jp/ponsuke/", "https://fanblogs.jp/ponsuke/"},
      {"https://fanblogs.jp/ponsuke", "<out>"},
      {"https://fanblogs.jp/ponsuke2/archive/1/0", "<out>"},
      {"https://fanblogs.jp/other/archive/1/0", "<out>"},
      {"https://fanblogs.jp/", "<out>"},
      {"https://www.fanblogs.jp/ponsuke/", "<out>"},
      {"https://fanblogs.jp:8443/ponsuke/", "<out>"},
  };
  for (const auto& c : cases) {
    // The parse result is dereferenced unchecked, so each row must hold an address that parses.
    const std::optional<WebAddress> in = scope->InScope(*ParseWebAddress(c.address));
    EXPECT_EQ(in ? in->Text() : "<out>", c.inScope) << c.address;
  }
}

// Only the blog's top address starts a download; any other names the top address it lies in.
TEST(BlogScope, OnlyTheTopAddressIsABlog) {
  struct Case {
    const char* address;
    const char* top;       // FromBlogUrl's top, or "<none>"
    const char* rightForm; // TopAddressOf, or "<none>"
  };
  // The two results part on pages below the top: archive/5/0 gives no scope, yet still names
  // /ponsuke/ as the right form. index.html and index2_0.html count as the top, while index.htm,
  // indexa_0.html and index1_0.rdf do not. A query and fragment are dropped, and the given scheme
  // is kept. With no blog name first in the path, as in //ponsuke/, both are absent.
  const Case cases[] = {
      {"https://fanblogs.jp/ponsuke/", "https://fanblogs.jp/ponsuke/", "https://fanblogs.jp/ponsuke/"},
      {"https://fanblogs.jp/ponsuke", "https://fanblogs.jp/ponsuke/", "https://fanblogs.jp/ponsuke/"},
      {"http://fanblogs.jp/ponsuke/", "http://fanblogs.jp/ponsuke/", "http://fanblogs.jp/ponsuke/"},
      {"HTTPS://FanBlogs.JP/ponsuke/", "https://fanblogs.jp/ponsuke/", "https://fanblogs.jp/ponsuke/"},
      {"https://fanblogs.jp/ponsuke/index.html", "https://fanblogs.jp/ponsuke/", "https://fanblogs.jp/ponsuke/"},
      {"https://fanblogs.jp/ponsuke/index2_0.html", "https://fanblogs.jp/ponsuke/", "https://fanblogs.jp/ponsuke/"},
      {"https://fanblogs.jp/ponsuke/?x=1#y", "https://fanblogs.jp/ponsuke/", "https://fanblogs.jp/ponsuke/"},
      {"http://127.0.0.1:8080/ponsuke", "http://127.0.0.1:8080/ponsuke/", "http://127.0.0.1:8080/ponsuke/"},
      {"https://fanblogs.jp/ponsuke/archive/5/0", "<none>", "https://fanblogs.jp/ponsuke/"},
      {"https://fanblogs.jp/ponsuke/archive/5/0/", "<none>", "https://fanblogs.jp/ponsuke/"},
      {"https://fanblogs.jp/ponsuke/monthly/201204/", "<none>", "https://fanblogs.jp/ponsuke/"},
      {"https://fanblogs.jp/ponsuke/index1_0.rdf", "<none>", "https://fanblogs.jp/ponsuke/"},
      {"https://fanblogs.jp/ponsuke/index.htm", "<none>", "https://fanblogs.jp/ponsuke/"},
      {"https://fanblogs.jp/ponsuke/indexa_0.html", "<none>", "https://fanblogs.jp/ponsuke/"},
      {"https://fanblogs.jp//ponsuke/", "<none>", "<none>"},
      {"https://fanblogs.jp/", "<none>", "<none>"},
      {"https://fanblogs.jp", "<none>", "<none>"},
      {"ftp://fanblogs.jp/ponsuke/", "<none>", "<none>"},
      {"fanblogs.jp/ponsuke", "<none>", "<none>"},
      {"", "<none>", "<none>"},
  };
  for (const Case& c : cases) {
    const std::optional<BlogScope> scope = BlogScope::FromBlogUrl(c.address);
    EXPECT_EQ(scope ? scope->Top().Text() : "<none>", c.top) << c.address;
    // TopAddressOf takes the raw text and needs no scope, so it can still be asked when
    // FromBlogUrl has refused the address.
    EXPECT_EQ(BlogScope::TopAddressOf(c.address).value_or("<none>"), c.rightForm) << c.address;
  }
}

TEST(BlogScope, ArticlePagesAndWhereTheyAreSaved) {
  const BlogScope scope = *BlogScope::FromBlogUrl("http://127.0.0.1:8080/ponsuke/");
  // An article is exactly archive/, digits, /0. A query, an empty or non-digit number, a missing 0
  // or a further slash each rule it out.
  struct { const char* address; bool article; } cases[] = {
      {"http://127.0.0.1:8080/ponsuke/archive/123/0", true},
      {"http://127.0.0.1:8080/ponsuke/archive/1/0", true},
      {"http://127.0.0.1:8080/ponsuke/archive/123/0?c=1", false},
      {"http://127.0.0.1:8080/ponsuke/archive/123/", false},
      {"http://127.0.0.1:8080/ponsuke/archive//0", false},
      {"http://127.0.0.1:8080/ponsuke/archive/12a/0", false},
      {"http://127.0.0.1:8080/ponsuke/archive/123/0/", false},
      {"http://127.0.0.1:8080/ponsuke/monthly/201204/", false},
  };
  for (const auto& c : cases) EXPECT_EQ(scope.IsArticle(*ParseWebAddress(c.address)), c.article) << c.address;
  // The port joins the host's folder name after a plus sign, so blogs served on two ports of one
  // host do not share a folder.
  EXPECT_EQ(scope.LocalPath(*ParseWebAddress("http://127.0.0.1:8080/ponsuke/archive/123/0")),
            "127.0.0.1+8080/ponsuke/archive/123/0");
  // Without a port in the address the folder is the bare host name.
  const BlogScope plain = *BlogScope::FromBlogUrl("https://fanblogs.jp/ponsuke/");
  EXPECT_EQ(plain.LocalPath(*ParseWebAddress("https://fanblogs.jp/ponsuke/archive/7/0")), "fanblogs.jp/ponsuke/archive/7/0");
}

TEST(MtPage, AnEntryOrStillHtml) {
  struct Case {
    const char* what;
    std::string_view page;
    bool entry;
  };
  // An entry needs a DATE line and a line of exactly eight hyphens; the five-hyphen separator does
  // not end one. CR LF, LF and CR all end a line, and the last line may lack an end. Blank lines
  // and an HTML comment may come first, but the HTML row fails although it has both a DATE line
  // and the hyphens.
  const Case cases[] = {
      {"an entry with CR LF", "TITLE: a\r\nDATE: 01/02/2012 12:00:00\r\n-----\r\nBODY:\r\nx\r\n-----\r\n--------\r\n", true},
      {"an entry with LF, no end of line at the end", "TITLE: a\nDATE: 01/02/2012 12:00:00\n--------", true},
      {"an entry with CR alone", "TITLE: a\rDATE: 01/02/2012 12:00:00\r--------\r", true},
      {"a blank line first (the template pasted after one)", "\r\nTITLE: a\r\nDATE: 01/02/2012 12:00:00\r\n--------\r\n", true},
      {"blanks and a comment line first", "\n\n<!-- x -->\nAUTHOR: b\nTITLE: a\nDATE: 01/02/2012 12:00:00\n--------\n", true},
      {"HTML", "<!DOCTYPE html><html>TITLE: x\nDATE: y\n--------\n", false},
      {"no DATE line", "TITLE: a\r\nBODY:\r\nx\r\n-----\r\n--------\r\n", false},
      {"no entry's end", "TITLE: no end\r\nDATE: 01/02/2012 12:00:00\r\n-----\r\n", false},
      {"the end inside a line", "TITLE: x\r\nDATE: 01/02/2012 12:00:00\r\nxx--------\r\n", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsMtEntryPage(c.page), c.entry) << c.what;
}

}  // namespace
