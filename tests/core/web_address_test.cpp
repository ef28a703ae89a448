// Web addresses: parsed, resolved against a page, put in one form; their dot segments, hosts, keys and requests.
#include "web_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "settings.h"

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

TEST(WebAddress, TheHostAsWrittenIsTheTextBetweenTheSchemeAndThePath) {
  struct { std::string_view address, host; } cases[] = {
      {"https://fanblogs.jp", "fanblogs.jp"},
      {"http://mirror.example", "mirror.example"},
      {"https://blog.example.com/", "blog.example.com"},
      {"https://blog.example.com/sub/path", "blog.example.com"},
      {"http://localhost:8080", "localhost:8080"},
      {"https://example.jp?x=1", "example.jp"},
      {"https://example.jp#top", "example.jp"},
      {"example.jp", "example.jp"},
      {"", ""},
      {"https://", ""},
      {"//example.jp/x", "example.jp"},
      {"http://[::1]:8080/x", "[::1]:8080"},
  };
  for (const auto& c : cases) EXPECT_EQ(HostOfAddress(c.address), c.host) << c.address;
}

// The lenient cut of an address as it stands, before anything is checked: where a path starts and ends.
TEST(WebAddress, ThePathAsWrittenRunsFromTheFirstSlashAfterTheSchemeToTheQuery) {
  struct { std::string_view address, path; } cases[] = {
      {"https://h/b/a.jpg?w=1#top", "/b/a.jpg"},
      {"HTTP://h:8080/robots.txt#x?y", "/robots.txt"},
      {"https://h/a#x/y?z", "/a"},
      {"https://h//a.jpg?", "//a.jpg"},
      {"https://h", ""},
      {"https://h?w=1", ""},
      {"//h/a.jpg", ""},  // no scheme: the caller knows what such an address is relative to
      {"/a.jpg", ""},
  };
  for (const auto& c : cases) {
    const std::size_t start = PathStartOf(c.address);
    EXPECT_EQ(start == std::string_view::npos ? "" : BeforeQuery(c.address.substr(start)), c.path) << c.address;
  }
}

TEST(WebAddress, TheConfiguredSourceHostIsTheHostOfTheBaseAddress) {
  EXPECT_FALSE(SourceHost.empty());
  EXPECT_TRUE(SourceBaseUrl.ends_with(SourceHost)) << "the base address is scheme and host alone";
}

// The host key decides which images are on the source service: one key for one server.
TEST(WebAddress, TheHostKeyDropsOnlyTheSchemesOwnPort) {
  struct { std::string_view address, key; } cases[] = {
      {"https://Fanblogs.JP/a.jpg", "fanblogs.jp"},
      {"http://fanblogs.jp:80/a.jpg", "fanblogs.jp"},
      {"https://fanblogs.jp:443/a.jpg", "fanblogs.jp"},
      {"https://fanblogs.jp:0443", "fanblogs.jp"},
      {"https://fanblogs.jp:/a.jpg", "fanblogs.jp"},
      {"http://fanblogs.jp:443/a.jpg", "fanblogs.jp:443"},
      {"https://fanblogs.jp:80/a.jpg", "fanblogs.jp:80"},
      {"HTTP://fanblogs.jp:80?x", "fanblogs.jp"},
      {"//fanblogs.jp:80/a.jpg", "fanblogs.jp:80"},  // no scheme, so no port of its own
      {"//fanblogs.jp/a.jpg", "fanblogs.jp"},
      {"ftp://fanblogs.jp:21/a.jpg", "fanblogs.jp:21"},
      {"http://[::1]:80/a.png", "[::1]"},
      {"http://[::1]/a.png", "[::1]"},
      {"http://[::80]/a.png", "[::80]"},
      {"http://[::1]:8080/a.png", "[::1]:8080"},
      {"https://User@Fanblogs.JP/a.jpg", "user@fanblogs.jp"},  // user information is another host's text
      {"https://fanblogs.jp./a.jpg", "fanblogs.jp."},
      {"https://fanblogs.jp\\a.jpg", "fanblogs.jp"},
      {"https://fanblogs.jp:8a/", "fanblogs.jp:8a"},
      {"/b/a.jpg", ""},
      {"a.jpg", ""},
      {"://fanblogs.jp/", ""},
      {"a b://fanblogs.jp/", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(HostKeyOf(c.address), c.key) << c.address;
  EXPECT_EQ(HostKey("HTTPS", "Fanblogs.JP:443"), "fanblogs.jp");
  EXPECT_EQ(HostKey("", "fanblogs.jp:"), "fanblogs.jp");
}

TEST(WebAddress, ARequestEscapesWhatNoAddressHoldsAndWorksOutDotsAsWritten) {
  struct { std::string_view address, request; } cases[] = {
      {"https://h/日 本.jpg#top", "https://h/%E6%97%A5%20%E6%9C%AC.jpg"},
      {"https://h/a/../../b/./c.jpg?x=/../y", "https://h/b/c.jpg?x=/../y"},
      {"https://h/a/%2E%2E/b.jpg", "https://h/a/%2E%2E/b.jpg"},
      {"https://h/a%2fb%7e.jpg", "https://h/a%2fb%7e.jpg"},
      {"https://h/a|b^c`d{e}\\f\"g<h>.jpg", "https://h/a%7Cb%5Ec%60d%7Be%7D%5Cf%22g%3Ch%3E.jpg"},
      {"https://h/a.jpg?q=あ 'x'", "https://h/a.jpg?q=%E3%81%82%20'x'"},
      {"https://h", "https://h"},
      {"https://h?x=1", "https://h?x=1"},
      {"https://h/.", "https://h/"},
  };
  for (const auto& c : cases) EXPECT_EQ(RequestAddress(c.address), c.request) << c.address;
  EXPECT_EQ(PathAsAddress("b/file/a%2Fb c.jpg"), "b/file/a%252Fb%20c.jpg");
  EXPECT_EQ(PathAsAddress("b/日.jpg"), "b/%E6%97%A5.jpg");
  EXPECT_EQ(PathAsAddress("a-b_c.d~e/f"), "a-b_c.d~e/f");
}

struct KeyCase {
  std::string address;
  std::string key;
};

class AddressKeyTable : public testing::TestWithParam<KeyCase> {};

TEST_P(AddressKeyTable, IsOneForEveryFormOfOneAddress) { EXPECT_EQ(AddressKey(GetParam().address), GetParam().key); }

INSTANTIATE_TEST_SUITE_P(
    Addresses, AddressKeyTable,
    testing::Values(
        // Either scheme and any case of the host: one address.
        KeyCase{"https://Fanblogs.JP/a/B.jpg", "fanblogs.jp/a/B.jpg"}, KeyCase{"http://fanblogs.jp/a/B.jpg", "fanblogs.jp/a/B.jpg"},
        KeyCase{"HTTP://FANBLOGS.JP/a/B.jpg", "fanblogs.jp/a/B.jpg"}, KeyCase{"//fanblogs.jp/a/B.jpg?x", "fanblogs.jp/a/B.jpg?x"},
        // The scheme's default port, however written, is no part of it.
        KeyCase{"http://fanblogs.jp:80/a/B.jpg", "fanblogs.jp/a/B.jpg"},
        KeyCase{"https://fanblogs.jp:443/a/B.jpg", "fanblogs.jp/a/B.jpg"},
        KeyCase{"HTTPS://Fanblogs.JP:0443/a/B.jpg", "fanblogs.jp/a/B.jpg"},
        KeyCase{"http://fanblogs.jp:/a/B.jpg", "fanblogs.jp/a/B.jpg"}, KeyCase{"http://fanblogs.jp:80", "fanblogs.jp"},
        KeyCase{"http://[::1]:80/a.png", "[::1]/a.png"},
        // Any other port is another server.
        KeyCase{"http://fanblogs.jp:443/a/B.jpg", "fanblogs.jp:443/a/B.jpg"},
        KeyCase{"https://fanblogs.jp:80/a/B.jpg", "fanblogs.jp:80/a/B.jpg"},
        KeyCase{"http://127.0.0.1:8080/a.png", "127.0.0.1:8080/a.png"},
        KeyCase{"http://127.0.0.1:08080/a.png", "127.0.0.1:8080/a.png"}, KeyCase{"http://[::1]/a.png", "[::1]/a.png"},
        KeyCase{"http://[::80]/a.png", "[::80]/a.png"},
        // The path's case and the query are the address's own.
        KeyCase{"https://fanblogs.jp:443/a/b.jpg?v=80", "fanblogs.jp/a/b.jpg?v=80"},
        // User information and a trailing dot are the host's text; an address without a host is its own key.
        KeyCase{"https://User@Fanblogs.JP/a.jpg", "user@fanblogs.jp/a.jpg"},
        KeyCase{"https://Fanblogs.JP./a.jpg", "fanblogs.jp./a.jpg"},
        KeyCase{"https://Fanblogs.JP\\A.jpg", "fanblogs.jp\\A.jpg"}, KeyCase{"/b/A.jpg", "/b/A.jpg"},
        KeyCase{"B/A.jpg", "B/A.jpg"}));

}  // namespace
