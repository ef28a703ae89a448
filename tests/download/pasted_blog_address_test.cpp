// A pasted address of any page of a blog gives the blog's top address; anything else gives nothing.
#include <gtest/gtest.h>

#include <string>

#include "pasted_blog_address.h"

namespace {

// Passes pasted text to BlogOfPastedAddress and checks the blog it finds, or that it finds none. A
// found blog is compared by its top address: scheme, host, port if not the default, and the first
// path segment with a slash after it. BlogServiceBase then takes such a blog and gives the part
// before the path.
struct PastedCase {
  std::string pasted;
  std::string top;  // empty: no blog
};

TEST(PastedBlogAddressTest, AnyPageOfTheBlogGivesItsTopAddress) {
  // Scheme and host come out in lower case, port 443 is dropped from https while 8080 stays, and
  // an address without a scheme gets https. Blanks around the address are cut, the full-width
  // U+3000 among them.
  const PastedCase cases[] = {
      {"https://fanblogs.jp/ponsuke/", "https://fanblogs.jp/ponsuke/"},
      {"https://fanblogs.jp/ponsuke", "https://fanblogs.jp/ponsuke/"},
      {"https://fanblogs.jp/ponsuke/archive/12/0", "https://fanblogs.jp/ponsuke/"},
      {"https://fanblogs.jp/ponsuke/archive/12/0#comments", "https://fanblogs.jp/ponsuke/"},
      {"https://fanblogs.jp/ponsuke/index2_0.html", "https://fanblogs.jp/ponsuke/"},
      {"https://fanblogs.jp/ponsuke/monthly/201205/", "https://fanblogs.jp/ponsuke/"},
      {"https://fanblogs.jp/ponsuke/category_3/", "https://fanblogs.jp/ponsuke/"},
      {"https://fanblogs.jp/ponsuke/?page=2", "https://fanblogs.jp/ponsuke/"},
      {"https://fanblogs.jp/ponsuke?page=2", "https://fanblogs.jp/ponsuke/"},
      {"https://fanblogs.jp/ponsuke/file/image/a.jpg", "https://fanblogs.jp/ponsuke/"},
      {"http://fanblogs.jp/ponsuke/archive/3/0", "http://fanblogs.jp/ponsuke/"},
      {"HTTPS://FanBlogs.JP/ponsuke/", "https://fanblogs.jp/ponsuke/"},
      {"https://fanblogs.jp:443/ponsuke/", "https://fanblogs.jp/ponsuke/"},
      {"http://127.0.0.1:8080/ponsuke/archive/1/0", "http://127.0.0.1:8080/ponsuke/"},
      {"fanblogs.jp/ponsuke/archive/3/0", "https://fanblogs.jp/ponsuke/"},
      {"  https://fanblogs.jp/ponsuke/ \r\n", "https://fanblogs.jp/ponsuke/"},
      {"\u3000https://fanblogs.jp/ponsuke/\u3000", "https://fanblogs.jp/ponsuke/"},
      {"\thttps://fanblogs.jp/ponsuke/archive/3/0\n", "https://fanblogs.jp/ponsuke/"},
  };
  for (const PastedCase& c : cases) {
    SCOPED_TRACE(c.pasted);
    const std::optional<BlogScope> blog = BlogOfPastedAddress(c.pasted);
    // Stops at the first row without a blog, since the next line reads the value.
    ASSERT_TRUE(blog.has_value());
    EXPECT_EQ(blog->Top().Text(), c.top);
  }
}

TEST(PastedBlogAddressTest, WhatIsNoBlogAddressGivesNothing) {
  // The host alone, or with an empty first segment as in "//", names no blog. A user name before
  // the host and a port over 65535 are refused as well.
  const std::string cases[] = {
      "",
      "   ",
      "\u3000",
      "https://fanblogs.jp/",
      "https://fanblogs.jp",
      "https://fanblogs.jp//",
      "ftp://fanblogs.jp/ponsuke/",
      "mailto:ponsuke@example.com",
      "https://user@fanblogs.jp/ponsuke/",
      "https://fanblogs.jp:99999/ponsuke/",
      "https:///ponsuke/",
  };
  for (const std::string& pasted : cases) {
    SCOPED_TRACE(pasted);
    EXPECT_FALSE(BlogOfPastedAddress(pasted).has_value());
  }
}

TEST(PastedBlogAddressTest, TheServiceBaseIsSchemeHostAndPort) {
  // The base has no slash at its end, so a path starting with one can follow it directly.
  EXPECT_EQ(BlogServiceBase(*BlogOfPastedAddress("https://fanblogs.jp/ponsuke/archive/1/0")), "https://fanblogs.jp");
  EXPECT_EQ(BlogServiceBase(*BlogOfPastedAddress("http://127.0.0.1:8080/ponsuke/")), "http://127.0.0.1:8080");
}

}  // namespace
