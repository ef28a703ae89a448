// ListSourceImages: distinct addresses on the source service, first seen first, in UTF-8 from either encoding.
#include "source_images.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rendered_blog.h"
#include "scratch_directory.h"

namespace {

// Writes small pages into a scratch directory and compares the whole vector ListSourceImages
// returns, so order counts as much as membership. kPage and kAddresses belong together: a change
// to the page's images needs the same change in the list. The page repeats b.jpg, names an image
// on another host and links to a page, none of which may add an entry. Its last address stands
// outside a tag and ends with the file, without a closing quote, and is still expected.
const std::string kPage =
    "TITLE: 写真\n"
    "<img src=\"https://fanblogs.jp/p/b.jpg\"><img src='https://fanblogs.jp/p/a.jpg'>\n"
    "<img src=\"https://example.com/x.jpg\"> <a href=\"https://fanblogs.jp/p/page\">x</a>\n"
    "<img src=\"https://fanblogs.jp/p/b.jpg\" data-src=\"https://fanblogs.jp/p/画像.jpg\"><img src=https://fanblogs.jp/p/c.gif>\n"
    "<img src=\"/p/d.jpg\"> src=\"https://fanblogs.jp/p/cut";

// The root-relative one resolved against the source, where the image still is.
const std::vector<std::string> kAddresses = {"https://fanblogs.jp/p/b.jpg", "https://fanblogs.jp/p/a.jpg",
                                             "https://fanblogs.jp/p/画像.jpg", "https://fanblogs.jp/p/c.gif",
                                             "https://fanblogs.jp/p/d.jpg", "https://fanblogs.jp/p/cut"};

TEST(ListSourceImages, ListsEachAddressOnTheSourceServiceOnceInFirstSeenOrder) {
  ScratchDirectory scratch;
  WriteBytes("utf8.txt", kPage);
  WriteBytes("cp932.txt", rendered::ToCp932(kPage));
  // Both encodings must give the same UTF-8 list. 画像.jpg is the address whose bytes differ between
  // the two files, so it shows that the result was converted.
  for (const char* name : {"utf8.txt", "cp932.txt"}) {
    const SourceImagesResult result = ListSourceImages(name, "https://fanblogs.jp");
    ASSERT_TRUE(result.read) << name;
    EXPECT_EQ(result.addresses, kAddresses) << name;
  }
}

TEST(ListSourceImages, AFileWithNoneListsNone) {
  ScratchDirectory scratch;
  // None of the three counts: a.jpg has neither host nor leading slash, b.jpg is on another host,
  // and /p/0 is a link's target. The file was still read, so the empty list is no failure.
  WriteBytes("none.txt", "TITLE: x\n<img src=\"a.jpg\"><img src=\"https://example.com/b.jpg\"><a href=\"/p/0\">\n");
  const SourceImagesResult result = ListSourceImages("none.txt", "https://fanblogs.jp");
  EXPECT_TRUE(result.read);
  EXPECT_TRUE(result.addresses.empty());
}

TEST(ListSourceImages, BothSchemesOfOneAddressAreOneAndTheBaseSaysWhichHost) {
  ScratchDirectory scratch;
  WriteBytes("both.txt",
             "<img src=\"http://fanblogs.jp/p/a.jpg\"><img SRC = https://FANBLOGS.jp/p/a.jpg>"
             "<img srcset=\"/p/s.jpg 1x, //fanblogs.jp/p/t.jpg 2x\"><img src=\"http://127.0.0.1:8080/p/l.jpg\">\n");
  // The two spellings of a.jpg give one entry, in the spelling met first. The srcset yields both
  // candidates without their 1x and 2x, and the base supplies the https that they lack.
  EXPECT_EQ(ListSourceImages("both.txt", "https://fanblogs.jp").addresses,
            (std::vector<std::string>{"http://fanblogs.jp/p/a.jpg", "https://fanblogs.jp/p/s.jpg", "https://fanblogs.jp/p/t.jpg"}));
  // With the other base, /p/s.jpg resolves to the local host, while t.jpg names fanblogs.jp itself
  // and drops out.
  EXPECT_EQ(ListSourceImages("both.txt", "http://127.0.0.1:8080").addresses,
            (std::vector<std::string>{"http://127.0.0.1:8080/p/s.jpg", "http://127.0.0.1:8080/p/l.jpg"}));
}

TEST(ListSourceImages, TheDefaultPortAndTheHostsCaseMakeNoSecondAddress) {
  ScratchDirectory scratch;
  WriteBytes("ports.txt",
             "<img src=\"http://fanblogs.jp/p/a.png\"><img src=\"http://fanblogs.jp:80/p/a.png\">"
             "<img src=\"https://FanBlogs.jp:443/p/a.png\"><img src=//fanblogs.jp:443/p/a.png>"
             "<img src=\"https://fanblogs.jp:443/p/b.png\"><img src=\"http://Fanblogs.JP/p/b.png\">"
             "<img src=\"http://fanblogs.jp:8080/p/a.png\">\n");
  // The four spellings of a.png without port 8080 fall together, as 80 is the default for http and
  // 443 for https. The first spelling is kept as written, which is why b.png still shows :443.
  // Port 8080 is no default, so that address belongs to another service and is not listed.
  EXPECT_EQ(ListSourceImages("ports.txt", "https://fanblogs.jp").addresses,
            (std::vector<std::string>{"http://fanblogs.jp/p/a.png", "https://fanblogs.jp:443/p/b.png"}));
}

TEST(ListSourceImages, AMissingFileSaysWhy) {
  ScratchDirectory scratch;
  const SourceImagesResult result = ListSourceImages("missing.txt", "https://fanblogs.jp");
  EXPECT_FALSE(result.read);
  EXPECT_NE(result.failedPath.find("missing.txt"), std::string::npos);
  EXPECT_FALSE(result.reason.empty());
}

}  // namespace
