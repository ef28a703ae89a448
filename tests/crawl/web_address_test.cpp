// Web addresses: parsed, resolved against a page and put in one form; the blog's scope and article pages.
#include "web_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "blog_scope.h"
#include "mt_page.h"

namespace {

std::string Resolved(const char* base, const char* link) {
  const std::optional<WebAddress> page = ParseWebAddress(base);
  if (!page) return "<bad base>";
  const std::optional<WebAddress> resolved = ResolveWebAddress(*page, link);
  return resolved ? resolved->Text() : "<none>";
}

TEST(WebAddress, ResolvesLinksAsABrowserDoes) {
  const char* page = "https://fanblogs.jp/ponsuke/archive/12/0";
  struct { const char* link; const char* expected; } cases[] = {
      {"13/0", "https://fanblogs.jp/ponsuke/archive/12/13/0"},
      {"../13/0", "https://fanblogs.jp/ponsuke/archive/13/0"},
      {"/ponsuke/archive/13/0#comments", "https://fanblogs.jp/ponsuke/archive/13/0"},
      {"//fanblogs.jp/ponsuke/", "https://fanblogs.jp/ponsuke/"},
      {"http://FanBlogs.JP:80/ponsuke/./a/../b", "http://fanblogs.jp/ponsuke/b"},
      {"https://fanblogs.jp:443/x", "https://fanblogs.jp/x"},
      {"https://fanblogs.jp:8443/x", "https://fanblogs.jp:8443/x"},
      {"?page=2", "https://fanblogs.jp/ponsuke/archive/12/0?page=2"},
      {"#top", "https://fanblogs.jp/ponsuke/archive/12/0"},
      {"", "https://fanblogs.jp/ponsuke/archive/12/0"},
      {"  \t/a\n/b \r\n", "https://fanblogs.jp/a/b"},
      {"\\ponsuke\\x", "https://fanblogs.jp/ponsuke/x"},
      {"/a b/\xE8\xA8\x98?q=\xE3\x81\x82 x", "https://fanblogs.jp/a%20b/%E8%A8%98?q=%E3%81%82%20x"},
      {"/a%2fb%7e", "https://fanblogs.jp/a%2Fb%7E"},
      {"/../../x", "https://fanblogs.jp/x"},
      {"/a/%2e%2E/b", "https://fanblogs.jp/b"},
      {"https:other", "https://fanblogs.jp/ponsuke/archive/12/other"},
      {"http:other.example/x", "http://other.example/x"},
      {"mailto:a@b.jp", "<none>"},
      {"javascript:void(0)", "<none>"},
      {"https://user@fanblogs.jp/", "<none>"},
      {"https://fanblogs.jp:99999/", "<none>"},
      {"https:///", "<none>"},
      {"http://127.0.0.1:http://8/x", "<none>"},
      {"http://a:b:80/x", "<none>"},
      {"http://../x", "<none>"},
      {"http://.\\x", "<none>"},
      {"https://.../", "<none>"},
  };
  for (const auto& c : cases) EXPECT_EQ(Resolved(page, c.link), c.expected) << c.link;
  EXPECT_EQ(Resolved("http://127.0.0.1:8080/blog/", "page2.html"), "http://127.0.0.1:8080/blog/page2.html");
  EXPECT_EQ(Resolved("http://[::1]:8080/blog/", "/x"), "http://[::1]:8080/x");
}

TEST(BlogScope, TakesTheBlogsPathOnItsHost) {
  const std::optional<BlogScope> scope = BlogScope::FromBlogUrl("https://fanblogs.jp/ponsuke");
  ASSERT_TRUE(scope);
  EXPECT_EQ(scope->Top().Text(), "https://fanblogs.jp/ponsuke/");
  EXPECT_EQ(scope->Feed().Text(), "https://fanblogs.jp/ponsuke/index1_0.rdf");
  EXPECT_EQ(scope->Robots().Text(), "https://fanblogs.jp/robots.txt");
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
    EXPECT_EQ(BlogScope::TopAddressOf(c.address).value_or("<none>"), c.rightForm) << c.address;
  }
}

TEST(BlogScope, ArticlePagesAndWhereTheyAreSaved) {
  const BlogScope scope = *BlogScope::FromBlogUrl("http://127.0.0.1:8080/ponsuke/");
  // An article is exactly archive/, one or more digits, then /0, with no query and nothing after
  // it.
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
  // The colon before the port becomes "+", since Windows does not allow a colon in file names. The
  // scheme is left out of the path.
  EXPECT_EQ(scope.LocalPath(*ParseWebAddress("http://127.0.0.1:8080/ponsuke/archive/123/0")),
            "127.0.0.1+8080/ponsuke/archive/123/0");
  const BlogScope plain = *BlogScope::FromBlogUrl("https://fanblogs.jp/ponsuke/");
  EXPECT_EQ(plain.LocalPath(*ParseWebAddress("https://fanblogs.jp/ponsuke/archive/7/0")), "fanblogs.jp/ponsuke/archive/7/0");
}

TEST(MtPage, AnEntryOrStillHtml) {
  struct Case {
    const char* what;
    std::string_view page;
    bool entry;
  };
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
