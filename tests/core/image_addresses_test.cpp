// The image addresses of a line in every form the pages use, where each stands against the source, and the export's rewrite of them.
#include "image_addresses.h"

#include <gtest/gtest.h>

namespace {

// Dereferenced without a check, which holds because this same address is among the good ones in
// TakesOnlySchemeHostAndPort.
const ServiceAddress kSource = *ParseServiceAddress("https://fanblogs.jp");

// "address@place" for every address found, places as O (on source), R (root-relative), E (elsewhere).
std::string Found(std::string_view line) {
  std::string text;
  // begin and size count within the line and leave the quotes out. The attribute goes along to
  // PlaceOf because it matters for the place: an href such as "/b/archive/12/0" is root-relative
  // but counts as elsewhere, as its path does not end like an image's.
  ForEachAddress(line, [&](const FoundAddress& found) {
    const std::string_view address = line.substr(found.begin, found.size);
    const AddressPlace place = PlaceOf(address, found.attribute, kSource);
    if (!text.empty()) text += " ";
    text += std::string(address) + "@" + (place == AddressPlace::OnSource ? "O" : place == AddressPlace::RootRelative ? "R" : "E");
  });
  return text;
}

struct FormCase {
  std::string line;
  std::string found;
};

// GoogleTest finds PrintTo through the namespace of its argument, so it has to stand beside
// FormCase. Without it a failing row would be shown as the raw bytes of the struct.
void PrintTo(const FormCase& row, std::ostream* out) { *out << row.line; }

class AddressForms : public testing::TestWithParam<FormCase> {};

TEST_P(AddressForms, AreFoundWithTheirPlace) { EXPECT_EQ(Found(GetParam().line), GetParam().found); }

// A port is dropped only if it is the default of the address's own scheme: https with 443 is on
// the source, http with 443 is not. An address without a scheme takes the source's, so "//" with
// 443 is on it too. In a srcset each candidate is found on its own, without its "1x" or "480w".
// For an href the ending is judged before the query: "big.PNG?x=1" is an image, "/f?.jpg" is not.
// An unclosed value yields nothing.
INSTANTIATE_TEST_SUITE_P(
    Lines, AddressForms,
    testing::Values(
        FormCase{R"(<img src="https://fanblogs.jp/b/file/a.jpg">)", "https://fanblogs.jp/b/file/a.jpg@O"},
        FormCase{R"(<img src="http://fanblogs.jp/b/file/a.jpg">)", "http://fanblogs.jp/b/file/a.jpg@O"},
        FormCase{R"(<img SRC="/b/file/a.jpg">)", "/b/file/a.jpg@R"},
        FormCase{R"(<img src = "/b/a.jpg">)", "/b/a.jpg@R"},
        FormCase{"<img src\t=\t'/b/a.jpg'>", "/b/a.jpg@R"},
        FormCase{R"(<img src=/b/a.jpg>)", "/b/a.jpg@R"},
        FormCase{R"(<img src=/b/a.jpg alt=x>)", "/b/a.jpg@R"},
        FormCase{R"(<img src=HTTPS://FanBlogs.JP/b/a.jpg>)", "HTTPS://FanBlogs.JP/b/a.jpg@O"},
        FormCase{R"(<img src="//fanblogs.jp/b/a.jpg">)", "//fanblogs.jp/b/a.jpg@O"},
        FormCase{R"(<img src="https://fanblogs.jp:443/b/a.jpg">)", "https://fanblogs.jp:443/b/a.jpg@O"},
        FormCase{R"(<img src="http://fanblogs.jp:80/b/a.jpg">)", "http://fanblogs.jp:80/b/a.jpg@O"},
        FormCase{R"(<img src="//FANBLOGS.jp:443/b/a.jpg">)", "//FANBLOGS.jp:443/b/a.jpg@O"},
        FormCase{R"(<img src="http://fanblogs.jp:443/b/a.jpg">)", "http://fanblogs.jp:443/b/a.jpg@E"},
        FormCase{R"(<img src="https://fanblogs.jp:8443/b/a.jpg">)", "https://fanblogs.jp:8443/b/a.jpg@E"},
        FormCase{R"(<img src="https://fanblogs.jp.evil.example/a.jpg">)", "https://fanblogs.jp.evil.example/a.jpg@E"},
        FormCase{R"(<img src="https://other.example/a.jpg">)", "https://other.example/a.jpg@E"},
        FormCase{R"(<img src="a.jpg">)", "a.jpg@E"},
        FormCase{R"(<img data-src="/b/lazy.jpg">)", "/b/lazy.jpg@R"},
        FormCase{R"(<img srcset="/b/a.jpg 1x, https://fanblogs.jp/b/a2.jpg 2x,/b/a3.jpg">)",
                 "/b/a.jpg@R https://fanblogs.jp/b/a2.jpg@O /b/a3.jpg@R"},
        FormCase{R"(<img SRCSET = '/b/s.jpg 480w, /b/m.jpg 800w'>)", "/b/s.jpg@R /b/m.jpg@R"},
        FormCase{R"(<source srcset=/b/x.webp>)", "/b/x.webp@R"},
        // A thumbnail's link to its large picture is an image; a link to a page is not.
        FormCase{R"(<a href="https://fanblogs.jp/b/file/big.jpg"><img src="https://fanblogs.jp/b/file/big_s.jpg"></a>)",
                 "https://fanblogs.jp/b/file/big.jpg@O https://fanblogs.jp/b/file/big_s.jpg@O"},
        FormCase{R"(<a HREF='/b/file/big.PNG?x=1'>)", "/b/file/big.PNG?x=1@R"},
        FormCase{R"(<a href="/b/archive/12/0">)", "/b/archive/12/0@E"},
        FormCase{R"(<a href="https://fanblogs.jp/b/">)", "https://fanblogs.jp/b/@E"},
        // Names that only end like one, and no name at all.
        FormCase{R"(<img xsrc="/a.jpg" alt="src=/b.jpg">)", ""},
        FormCase{R"(<img asrcset="/a.jpg" srcsets=/b.jpg ahref=/c.jpg hrefs=/d.jpg data-srcx=/e.jpg>)", ""},
        FormCase{R"(<img DATA-SRC=/a.jpg Data-SrcSet='/b.jpg 2x'><a hReF="/c.JpEg#top">)", "/a.jpg@R /b.jpg@R /c.JpEg#top@R"},
        FormCase{R"(<a href="/c.jpg/x"><a href="/d.jpgx"><a href="/e.jp"><a href="/f?.jpg">)",
                 "/c.jpg/x@E /d.jpgx@E /e.jp@E /f?.jpg@E"},
        FormCase{R"(<img alt='a = "/x.jpg"' src=/y.jpg>)", "/y.jpg@R"},
        FormCase{R"(a = "/a.jpg")", ""},
        FormCase{R"(<img src=")", ""},
        FormCase{R"(<img src="/a.jpg" alt="" src="/b.jpg">)", "/a.jpg@R /b.jpg@R"}));

// A service address may end in slashes, but a path, query, fragment or user name after or before
// the host makes the parse fail.
TEST(ServiceAddress, TakesOnlySchemeHostAndPort) {
  for (const std::string_view good : {"https://fanblogs.jp", "http://127.0.0.1:8080", "HTTPS://Fanblogs.JP/", "http://[::1]:99",
                                      "https://a-b.example.com//"}) {
    EXPECT_TRUE(ParseServiceAddress(good)) << good;
  }
  // These rows mark the edges: ports 0 and 65536 lie just outside the range, a colon needs a port
  // after it, and a host may have neither an empty label nor empty brackets.
  for (const std::string_view bad :
       {"https://a\"b.com", "https://fanblogs.jp/blog", "https://fanblogs.jp?x", "ftp://fanblogs.jp", "fanblogs.jp",
        "https://", "https://user@fanblogs.jp", "https://fanblogs.jp:0", "https://fanblogs.jp:65536", "https://fan blogs.jp",
        "https://fanblogs.jp:", "https://.jp", "https://a..jp", "javascript://x", "https://fanblogs.jp#x", "https://[]"}) {
    EXPECT_FALSE(ParseServiceAddress(bad)) << bad;
  }
  // The two results serve different ends. base gets a lower-case scheme and loses the final slash
  // but keeps the host and port as written; hostKey is lower-case without the default port, so
  // that different spellings compare equal.
  const ServiceAddress parsed = *ParseServiceAddress("HTTPS://Fanblogs.JP:443/");
  EXPECT_EQ(parsed.base, "https://Fanblogs.JP:443");
  EXPECT_EQ(parsed.hostKey, "fanblogs.jp");
}

TEST(ServiceAddress, IsOnServiceIgnoresCaseAndTheDefaultPort) {
  // 8080 is not the default port of http, so it stays part of the comparison: the same host
  // without a port is not on this service.
  const ServiceAddress local = *ParseServiceAddress("http://127.0.0.1:8080");
  // The scheme itself is not compared: http with port 80 matches the https source, since each side
  // drops its own default. "//fanblogs.jp:80" takes https from the source, where 80 is not the
  // default, and so does not match. Root-relative addresses and bare host names are not on the
  // service here, whatever they would resolve to. The service is held by reference and has to
  // outlive the table.
  struct { std::string_view address; const ServiceAddress& service; bool on; } cases[] = {
      {"https://fanblogs.jp/a.jpg", kSource, true},
      {"HTTPS://FANBLOGS.JP/a.jpg", kSource, true},
      {"http://fanblogs.jp:80/a.jpg", kSource, true},
      {"https://fanblogs.jp:443", kSource, true},
      {"//fanblogS.jp/a.jpg", kSource, true},
      {"//fanblogs.jp:443/a.jpg", kSource, true},
      {"//fanblogs.jp:80/a.jpg", kSource, false},
      {"hTTp://Fanblogs.jp?x", kSource, true},
      {"http://127.0.0.1:8080/a.jpg", local, true},
      {"http://127.0.0.1/a.jpg", local, false},
      {"https://fanblogs.jp:8443/a.jpg", kSource, false},
      {"https://fanblogs.jp.evil.example/a.jpg", kSource, false},
      {"https://evil.example/fanblogs.jp/a.jpg", kSource, false},
      {"ftp://fanblogs.jp/a.jpg", kSource, false},
      {"/a.jpg", kSource, false},
      {"fanblogs.jp/a.jpg", kSource, false},
      {"", kSource, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsOnService(c.address, c.service), c.on) << c.address;
}

TEST(ResolvedAddress, JoinsRootRelativeAndSchemeRelativeOnesToTheSource) {
  const ServiceAddress local = *ParseServiceAddress("http://127.0.0.1:8080");
  // The path is joined to base, so the port of the service comes along.
  EXPECT_EQ(ResolvedAddress("/b/a.jpg", local), "http://127.0.0.1:8080/b/a.jpg");
  EXPECT_EQ(ResolvedAddress("//fanblogs.jp/b/a.jpg", kSource), "https://fanblogs.jp/b/a.jpg");
  EXPECT_EQ(ResolvedAddress("https://fanblogs.jp/a.jpg?x=1&amp;y=2", kSource), "https://fanblogs.jp/a.jpg?x=1&y=2");
  EXPECT_EQ(ResolvedAddress("/a.jpg?x&amp;y&amp;&amp;z&amp;", kSource), "https://fanblogs.jp/a.jpg?x&y&&z&");
  // Entities are decoded in a single pass: "&amp;amp;" becomes "&amp;" and is not read again. The
  // last "&amp" has no semicolon and stays as it is.
  EXPECT_EQ(ResolvedAddress("/a.jpg?x=&amp;amp;&amp", kSource), "https://fanblogs.jp/a.jpg?x=&amp;&amp");
  // The fragment is cut off, and blanks and non-ASCII characters are escaped byte by byte in
  // UTF-8: 日 is the three bytes E6 97 A5.
  EXPECT_EQ(RequestAddress("https://h/日 本.jpg#top"), "https://h/%E6%97%A5%20%E6%9C%AC.jpg");
  // Dot segments are resolved in the path only: the first ".." removes "a", the second has nothing
  // left to remove and is dropped at the root. The "/../" in the query stays.
  EXPECT_EQ(RequestAddress("https://h/a/../../b/./c.jpg?x=/../y"), "https://h/b/c.jpg?x=/../y");
  // Escaped dots are not decoded first, so they do not count as a dot segment and the path goes
  // out as written.
  EXPECT_EQ(RequestAddress("https://h/a/%2E%2E/b.jpg"), "https://h/a/%2E%2E/b.jpg");
  // Here the text is a path and not yet an address, so a percent sign is an ordinary character and
  // is escaped itself: "%2F" becomes "%252F", which decodes back to the same name. The slashes
  // between the parts stay.
  EXPECT_EQ(PathAsAddress("b/file/a%2Fb c.jpg"), "b/file/a%252Fb%20c.jpg");
}

// The export's rewrite: each form keeps its quotes and blanks; only the address changes.
struct RewriteCase {
  std::string line;
  std::string written;
};

void PrintTo(const RewriteCase& row, std::ostream* out) { *out << row.line; }

class ExportRewrite : public testing::TestWithParam<RewriteCase> {};

// The callback stands in for the lookup of an image: a string replaces the address, nullopt leaves
// it. An address elsewhere has to stay as it is although this callback would replace it.
TEST_P(ExportRewrite, ReplacesExactlyTheSourceImages) {
  std::uint64_t count = 0;
  const std::string written = RewriteImageAddresses(
      GetParam().line, kSource, [](std::string_view address) -> std::optional<std::string> {
        if (address.find("keep") != std::string_view::npos) return std::nullopt;  // not in the folder
        // Wrapping the address shows exactly which characters were handed over. In the row with
        // unquoted text the comma is inside the brackets, because an unquoted value runs on to the
        // next blank or ">".
        return "NEW[" + std::string(address) + "]";
      },
      &count);
  EXPECT_EQ(written, GetParam().written);
  // Checks only that the count is above zero exactly when the line changed, not how many addresses
  // were replaced. It must start at zero for that.
  EXPECT_EQ(count > 0, written != GetParam().line);
}

// Rows with the same text on both sides cover what must not change: a link to a page, an image
// elsewhere, an address the callback declines, and a line without any. The row with "text src="
// shows that the attribute is found outside a tag too.
INSTANTIATE_TEST_SUITE_P(
    Forms, ExportRewrite,
    testing::Values(
        RewriteCase{R"(<img src="https://fanblogs.jp/b/a.jpg">)", R"(<img src="NEW[https://fanblogs.jp/b/a.jpg]">)"},
        RewriteCase{R"(<img src='http://fanblogs.jp/b/a.jpg'>)", R"(<img src='NEW[http://fanblogs.jp/b/a.jpg]'>)"},
        RewriteCase{R"(<img src=https://fanblogs.jp/b/a.jpg>)", R"(<img src=NEW[https://fanblogs.jp/b/a.jpg]>)"},
        RewriteCase{R"(<IMG SRC = "/b/a.jpg">)", R"(<IMG SRC = "NEW[/b/a.jpg]">)"},
        RewriteCase{R"(<img srcset="/b/a.jpg 1x, https://other.example/c.jpg 2x">)",
                    R"(<img srcset="NEW[/b/a.jpg] 1x, https://other.example/c.jpg 2x">)"},
        RewriteCase{R"(<a href="https://fanblogs.jp/b/big.jpg"><img src="https://fanblogs.jp/b/big_s.jpg"></a>)",
                    R"(<a href="NEW[https://fanblogs.jp/b/big.jpg]"><img src="NEW[https://fanblogs.jp/b/big_s.jpg]"></a>)"},
        RewriteCase{R"(<a href="https://fanblogs.jp/b/archive/1/0">link</a>)", R"(<a href="https://fanblogs.jp/b/archive/1/0">link</a>)"},
        RewriteCase{R"(<img src="https://other.example/a.jpg">)", R"(<img src="https://other.example/a.jpg">)"},
        RewriteCase{R"(<img src="https://fanblogs.jp/b/keep.jpg">)", R"(<img src="https://fanblogs.jp/b/keep.jpg">)"},
        RewriteCase{R"(text src=https://fanblogs.jp/a.jpg, more)", R"(text src=NEW[https://fanblogs.jp/a.jpg,] more)"},
        RewriteCase{"no address here", "no address here"}));

}  // namespace
