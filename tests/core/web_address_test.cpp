// Web addresses: parsed, resolved against a page, put in one form; their dot segments.
#include "web_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

std::string Parsed(std::string_view text) {
  const std::optional<WebAddress> address = ParseWebAddress(text);
  return address ? address->Text() : "<none>";
}

std::string Resolved(const char* base, const char* link) {
  const std::optional<WebAddress> page = ParseWebAddress(base);
  if (!page) return "<bad base>";
  const std::optional<WebAddress> resolved = ResolveWebAddress(*page, link);
  return resolved ? resolved->Text() : "<none>";
}

TEST(WebAddress, ParsesIntoOneWrittenForm) {
  struct { std::string_view text, form; } cases[] = {
      {"HTTPS://FanBlogs.JP/ponsuke/", "https://fanblogs.jp/ponsuke/"},
      {"https://fanblogs.jp", "https://fanblogs.jp/"},
      {"https://fanblogs.jp?x=1#y", "https://fanblogs.jp/?x=1"},
      // The scheme's own port, however written, is no part of the form; another scheme's is.
      {"http://fanblogs.jp:80/x", "http://fanblogs.jp/x"},
      {"https://fanblogs.jp:443/x", "https://fanblogs.jp/x"},
      {"http://fanblogs.jp:0080/x", "http://fanblogs.jp/x"},
      {"https://fanblogs.jp:000000443/x", "https://fanblogs.jp/x"},
      {"http://fanblogs.jp:/x", "http://fanblogs.jp/x"},
      {"http://fanblogs.jp:443/x", "http://fanblogs.jp:443/x"},
      {"https://fanblogs.jp:80/x", "https://fanblogs.jp:80/x"},
      {"http://127.0.0.1:08080/x", "http://127.0.0.1:8080/x"},
      {"https://fanblogs.jp:65535/", "https://fanblogs.jp:65535/"},
      {"https://fanblogs.jp:65536/", "<none>"},
      {"https://fanblogs.jp:123456/", "<none>"},
      {"https://fanblogs.jp:8a/", "<none>"},
      // IPv6 hosts in brackets, their colons their own.
      {"http://[::1]:8080/a", "http://[::1]:8080/a"},
      {"http://[::1]:80/a", "http://[::1]/a"},
      {"HTTP://[::80]", "http://[::80]/"},
      {"http://[::1/a", "<none>"},
      {"http://[::1]x/a", "<none>"},
      // User information is refused: "https://fanblogs.jp@other.example/" is not the blog.
      {"https://user@fanblogs.jp/", "<none>"},
      {"https://user:secret@fanblogs.jp/", "<none>"},
      {"https://fanblogs.jp@other.example/", "<none>"},
      {"https://fanblogs.jp/@x", "https://fanblogs.jp/@x"},
      // A trailing dot names the host as a browser keeps it: another origin than the host without it.
      {"https://fanblogs.jp./ponsuke/", "https://fanblogs.jp./ponsuke/"},
      {"https://Fanblogs.JP.:443/", "https://fanblogs.jp./"},
      // No host, another scheme, or no scheme.
      {"https:///", "<none>"},
      {"https://:80/", "<none>"},
      {"ftp://fanblogs.jp/", "<none>"},
      {"fanblogs.jp/ponsuke", "<none>"},
      {"", "<none>"},
      {"https://fan blogs.jp/", "<none>"},
      {"https://\xE6\x97\xA5.jp/", "<none>"},
  };
  for (const auto& c : cases) EXPECT_EQ(Parsed(c.text), c.form) << c.text;
  const WebAddress local = *ParseWebAddress("http://127.0.0.1:8080/blog/a?b");
  EXPECT_EQ(local.host, "127.0.0.1");
  EXPECT_EQ(local.port, "8080");
  EXPECT_EQ(local.PathAndQuery(), "/blog/a?b");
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
      {"//[::1]:80/x", "https://[::1]:80/x"},
      {"//fanblogs.jp.:443/x", "https://fanblogs.jp./x"},
      {"http://127.0.0.1:http://8/x", "<none>"},
      {"http://a:b:80/x", "<none>"},
      {"http://../x", "<none>"},
      {"http://.\\x", "<none>"},
      {"https://.../", "<none>"},
  };
  for (const auto& c : cases) EXPECT_EQ(Resolved(page, c.link), c.expected) << c.link;
  EXPECT_EQ(Resolved("http://127.0.0.1:8080/blog/", "page2.html"), "http://127.0.0.1:8080/blog/page2.html");
  EXPECT_EQ(Resolved("http://[::1]:8080/blog/", "/x"), "http://[::1]:8080/x");
  EXPECT_EQ(Resolved("http://[::1]:8080/blog/", "x"), "http://[::1]:8080/blog/x");
}

TEST(WebAddress, DotSegmentsAreWorkedOutAsTheRfcSays) {
  struct { std::string_view path, plain, escapedToo; } cases[] = {
      {"/a/../../b/./c.jpg", "/b/c.jpg", "/b/c.jpg"},
      {"/a/b/..", "/a/", "/a/"},
      {"/a/b/.", "/a/b/", "/a/b/"},
      {"/a/./", "/a/", "/a/"},
      {"/..", "/", "/"},
      {"/", "/", "/"},
      {"/a//b", "/a//b", "/a//b"},
      {"/a//../b", "/a/b", "/a/b"},
      {"/a/..b/.c/...", "/a/..b/.c/...", "/a/..b/.c/..."},
      // Escaped dots are dots only where asked for: a request asks for what the page wrote.
      {"/a/%2E%2E/b.jpg", "/a/%2E%2E/b.jpg", "/b.jpg"},
      {"/a/.%2E/b", "/a/.%2E/b", "/b"},
      {"/a/%2E./b", "/a/%2E./b", "/b"},
      {"/a/%2E/b", "/a/%2E/b", "/a/b"},
      {"/a/%2e%2e/b", "/a/%2e%2e/b", "/a/%2e%2e/b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RemoveDotSegments(c.path, false), c.plain) << c.path;
    EXPECT_EQ(RemoveDotSegments(c.path, true), c.escapedToo) << c.path;
  }
}

}  // namespace
