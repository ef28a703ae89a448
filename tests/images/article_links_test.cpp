// Links to the blog's own articles: which addresses are such links, check's one count of them, and the export that makes the root-relative ones absolute.
#include "article_links.h"

#include <gtest/gtest.h>

#include "image_base_rewrite.h"
#include "import_check.h"
#include "scratch_directory.h"

namespace {

// Asks which addresses link to an article of the blog, first of single addresses, then through the
// line rewriter, the export that also moves images, and the count made by check. The first three
// tests pass this parsed address; the last gives the same service as text in its options. It is
// dereferenced as the program starts, so the text must be one that parses.
const ServiceAddress kSource = *ParseServiceAddress("https://fanblogs.jp");

struct LinkCase {
  const char* address;
  AddressAttribute attribute;
  bool article;
};

TEST(ArticleLinks, WhichAddressesLinkToTheBlogsArticles) {
  // The path must be a blog name, then archive, then a segment of digits alone: 12 passes, x and
  // 12x do not. Scheme http or https, host case and an explicit 443 make no difference. In
  // //archive/12/0 the word archive is the host, so no article path is left.
  const LinkCase cases[] = {
      {"https://fanblogs.jp/myblog/archive/12/0", AddressAttribute::Href, true},
      {"http://fanblogs.jp/myblog/archive/12/0", AddressAttribute::Href, true},
      {"HTTPS://FanBlogs.JP/myblog/archive/12/0#comments", AddressAttribute::Href, true},
      {"//fanblogs.jp/myblog/archive/12/0", AddressAttribute::Href, true},
      {"/myblog/archive/12/0", AddressAttribute::Href, true},
      {"/myblog/archive/12", AddressAttribute::Href, true},
      {"/myblog/archive/12/0?x=1", AddressAttribute::Href, true},
      {"https://fanblogs.jp:443/myblog/archive/3/0", AddressAttribute::Href, true},
      {"/myblog/archive/12/0", AddressAttribute::Src, false},
      {"/myblog/archive/", AddressAttribute::Href, false},
      {"/myblog/archive/x/0", AddressAttribute::Href, false},
      {"/myblog/archive/12x/0", AddressAttribute::Href, false},
      {"/archive/12/0", AddressAttribute::Href, false},
      {"//archive/12/0", AddressAttribute::Href, false},
      {"/myblog/file/archive/12/0", AddressAttribute::Href, false},
      {"/myblog/category/3/", AddressAttribute::Href, false},
      {"https://other.example/myblog/archive/12/0", AddressAttribute::Href, false},
      {"ftp://fanblogs.jp/myblog/archive/12/0", AddressAttribute::Href, false},
      {"archive/12/0", AddressAttribute::Href, false},
  };
  for (const LinkCase& row : cases) EXPECT_EQ(IsArticleLink(row.address, row.attribute, &kSource), row.article) << row.address;
  // With no source there is no host to compare, so a root-relative address still counts and an
  // absolute one cannot.
  EXPECT_TRUE(IsArticleLink("/myblog/archive/1/0", AddressAttribute::Href, nullptr));
  EXPECT_FALSE(IsArticleLink("https://fanblogs.jp/myblog/archive/1/0", AddressAttribute::Href, nullptr));
}

TEST(ArticleLinks, OnlyTheRootRelativeOnesAreMadeAbsolute) {
  // The function adds to this count and does not reset it: the second call finds nothing and
  // leaves it at 2.
  std::uint64_t count = 0;
  // Articles 2 and 4 change, one quoted and one bare; 3 is absolute already, the category is no
  // article, and 5 stands in a src.
  const std::string line =
      R"(<a href="/myblog/archive/2/0">前</a> <a href='https://fanblogs.jp/myblog/archive/3/0'>次</a> )"
      R"(<a href=/myblog/archive/4/0>4</a> <a href="/myblog/category/1/">cat</a> <img src="/myblog/archive/5/0">)";
  EXPECT_EQ(AbsoluteArticleLinks(line, kSource, count),
            R"(<a href="https://fanblogs.jp/myblog/archive/2/0">前</a> <a href='https://fanblogs.jp/myblog/archive/3/0'>次</a> )"
            R"(<a href=https://fanblogs.jp/myblog/archive/4/0>4</a> <a href="/myblog/category/1/">cat</a> <img src="/myblog/archive/5/0">)");
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(AbsoluteArticleLinks("no links", kSource, count), "no links");
  EXPECT_EQ(count, 2u);
}

TEST(ArticleLinks, TheExportWithAnImageBaseMakesThemAbsoluteAsItDoesTheImages) {
  ImageBaseRewrite rewrite(kSource, "https://img.example");
  std::string written;
  ASSERT_TRUE(rewrite(R"(<a href="/b/archive/7/0">7</a>)", written));
  EXPECT_EQ(written, R"(<a href="https://fanblogs.jp/b/archive/7/0">7</a>)");
  ASSERT_TRUE(rewrite(R"(<a href="/b/archive/8/0"><img src="/b/file/a.jpg"></a>)", written));
  EXPECT_EQ(written, R"(<a href="https://fanblogs.jp/b/archive/8/0"><img src="https://img.example/b/file/a.jpg"></a>)");
  // Links 7 and 8 add up over both calls; the image has its own counter.
  EXPECT_EQ(rewrite.articleLinks(), 2u);
  EXPECT_EQ(rewrite.replaced(), 1u);
  EXPECT_FALSE(rewrite(R"(<a href="https://fanblogs.jp/b/archive/9/0">9</a>)", written));
}

TEST(ArticleLinks, CheckCountsThemInOneFigureInsteadOfAWarningEach) {
  ScratchDirectory scratch;
  std::string text;
  for (int entry = 1; entry <= 3; ++entry) {
    text += "TITLE: t" + std::to_string(entry) + "\nDATE: 04/01/2012 12:00:00\n-----\nBODY:\n";
    // Entries 1 and 3 get the links: 2 entries with 2 article links each give 4, and x.html is met
    // twice.
    if (entry != 2)
      text += "<a href=\"/b/archive/1/0\">1</a> <a href=\"https://fanblogs.jp/b/archive/2/0\">2</a> <a href=\"/b/x.html\">x</a>\n";
    text += "-----\n--------\n";
  }
  WriteBytes("import.txt", text);
  CheckOptions options;
  options.sourceBaseUrl = "https://fanblogs.jp";
  const CheckResult result = CheckImportFile("import.txt", options);
  EXPECT_EQ(result.summary.articleLinks, 4u);
  EXPECT_EQ(result.summary.articleLinkEntries, 2u);
  EXPECT_EQ(result.summary.rootRelative, 2u) << "the other root-relative links stay warned of";
  EXPECT_EQ(result.counts[static_cast<std::size_t>(FindingKind::RootRelativeAddress)], 2u);
}

}  // namespace
