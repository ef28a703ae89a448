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
  for (const char* bad : {"ftp://fanblogs.jp/ponsuke/", "https://fanblogs.jp/", "https://fanblogs.jp", "fanblogs.jp/ponsuke",
                          ""}) {
    EXPECT_FALSE(BlogScope::FromBlogUrl(bad)) << bad;
  }
  EXPECT_EQ(BlogScope::FromBlogUrl("https://fanblogs.jp/ponsuke/?x=1#y")->Top().Text(), "https://fanblogs.jp/ponsuke/");
}

TEST(BlogScope, ArticlePagesAndWhereTheyAreSaved) {
  const BlogScope scope = *BlogScope::FromBlogUrl("http://127.0.0.1:8080/ponsuke/");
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
  EXPECT_EQ(scope.LocalPath(*ParseWebAddress("http://127.0.0.1:8080/ponsuke/archive/123/0")),
            "127.0.0.1+8080/ponsuke/archive/123/0");
  const BlogScope plain = *BlogScope::FromBlogUrl("https://fanblogs.jp/ponsuke/");
  EXPECT_EQ(plain.LocalPath(*ParseWebAddress("https://fanblogs.jp/ponsuke/archive/7/0")), "fanblogs.jp/ponsuke/archive/7/0");
}

TEST(MtPage, AnEntryOrStillHtml) {
  EXPECT_TRUE(IsMtEntryPage("TITLE: a\r\nBODY:\r\nx\r\n-----\r\n--------\r\n"));
  EXPECT_TRUE(IsMtEntryPage("\xEF\xBB\xBF" "AUTHOR: b\n--------"));
  EXPECT_FALSE(IsMtEntryPage("<!DOCTYPE html><html>TITLE: x\n--------\n"));
  EXPECT_FALSE(IsMtEntryPage("TITLE: no end\r\n-----\r\n"));
  EXPECT_FALSE(IsMtEntryPage("TITLE: x\r\nxx--------\r\n"));
  EXPECT_FALSE(IsMtEntryPage(""));
}

}  // namespace
