// ImageMap: the user's table of new image addresses, read whole or not at all, every bad line named by its number.
#include "image_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scratch_directory.h"

namespace {

// Writes small tables as bytes into a scratch directory, reads them with ImageMap::Read, and
// checks both the result it returns and what Find and size answer afterwards. ReadText uses the
// relative name map.tsv, so a ScratchDirectory has to be alive in the test before the first call.
// The map is passed by reference because one test reads into the same map twice. Good tables are
// judged by lookups, bad ones by badLines and an empty map, and paths that cannot be read as a
// table by the read flag.
ImageMapResult ReadText(ImageMap& map, const std::string& text) {
  WriteBytes("map.tsv", text);
  return map.Read("map.tsv");
}

TEST(ImageMapReader, TabsCommasQuotesCommentsAndBlankLines) {
  ScratchDirectory scratch;
  ImageMap map;
  // The byte-order mark stands right before the #, so the first line passes as a comment only if
  // the mark is dropped first. CR LF and LF endings are mixed in one table, and one row uses
  // quotes and commas with empty columns after the second.
  const ImageMapResult result = ReadText(map,
                                         "\xEF\xBB\xBF# a comment\r\n"
                                         "\r\n"
                                         "a.jpg\thttps://img.example/1a2b.jpg\r\n"
                                         "https://FANBLOGS.jp/b/file/image/c.png\thttp://img.example/c\n"
                                         "\"d,1.jpg\",\"https://img.example/d?x=1,2\",,\n"
                                         "日本.jpg,https://img.example/%E6%97%A5.jpg\n"
                                         "left.jpg\t\n"
                                         "a.jpg\thttps://img.example/1a2b.jpg\n");  // the same line twice is no conflict
  ASSERT_TRUE(result.read) << (result.badLines.empty() ? result.reason : result.badLines[0]);
  EXPECT_EQ(map.Find("https://fanblogs.jp/b/file/a.jpg", "a.jpg"), "https://img.example/1a2b.jpg");
  // No row holds the name c-2.png, so only the address can match. It must do so although the table
  // has https and a capital host, and the lookup http and lower case.
  EXPECT_EQ(map.Find("http://fanblogs.jp/b/file/image/c.png", "c-2.png"), "http://img.example/c") << "by the address first";
  EXPECT_EQ(map.Find("https://fanblogs.jp/b/d.jpg", "d,1.jpg"), "https://img.example/d?x=1,2");
  EXPECT_EQ(map.Find("https://fanblogs.jp/b/x.jpg", "日本.jpg"), "https://img.example/%E6%97%A5.jpg");
  // An empty second column is an entry with an empty new address, which a caller can tell from
  // nullopt, the answer for an image the table does not mention.
  EXPECT_EQ(map.Find("https://fanblogs.jp/b/left.jpg", "left.jpg"), "");
  EXPECT_EQ(map.Find("https://fanblogs.jp/b/none.jpg", "none.jpg"), std::nullopt);
  // Of the eight lines, the comment, the blank one and the repeated a.jpg add nothing.
  EXPECT_EQ(map.size(), 5u);
}

struct BadLine {
  const char* line;
  // Searched for inside the message, so a row may give just part of the expected text.
  const char* why;
};

TEST(ImageMapReader, EveryBadLineIsNamedAndNothingIsKept) {
  const std::vector<BadLine> bad = {
      {"a.jpg", "no tab"},
      {"\thttps://img.example/a.jpg", "no old address"},
      {"a.jpg\thttps://img.example/a.jpg\textra", "more than two columns"},
      {"b.jpg\tnot-an-address", "no http:// or https:// address: not-an-address"},
      {"c.jpg\tftp://img.example/c.jpg", "no http:// or https:// address"},
      {"d.jpg\thttps:///d.jpg", "no http:// or https:// address"},
      {"e.jpg\thttps://img.example/e f.jpg", "no http:// or https:// address"},
      {"f.jpg\thttps://img.example/\"f\".jpg", "no http:// or https:// address"},
      {"h.jpg\thttps://?w=1", "no http:// or https:// address"},  // no host
      {"i.jpg\thttp://\\img.example/i.jpg", "no http:// or https:// address"},  // written out, it would name no host
      {"\xff.jpg\thttps://img.example/x.jpg", "not UTF-8"},
      {"g.jpg\thttps://img.example/other.jpg", "a second new address for g.jpg"},
  };
  ScratchDirectory scratch;
  std::string text = "g.jpg\thttps://img.example/g.jpg\n";
  for (const BadLine& line : bad) text += std::string(line.line) + "\n";
  ImageMap map;
  ReadText(map, "ok.jpg\thttps://img.example/ok.jpg\n");
  const ImageMapResult result = ReadText(map, text);
  EXPECT_FALSE(result.read);
  // Stops the test on a mismatch, since the loop below indexes badLines by row.
  ASSERT_EQ(result.badLines.size(), bad.size());
  for (std::size_t i = 0; i < bad.size(); ++i) {
    EXPECT_TRUE(result.badLines[i].starts_with("line " + std::to_string(i + 2) + ": ")) << result.badLines[i];
    EXPECT_NE(result.badLines[i].find(bad[i].why), std::string::npos) << result.badLines[i];
  }
  EXPECT_EQ(map.size(), 0u) << "a table with a bad line is not used at all, not even the table read before";
}

TEST(ImageMapReader, AFileThatIsNotThereOrIsAFolder) {
  ScratchDirectory scratch;
  ImageMap map;
  const ImageMapResult missing = map.Read("none.tsv");
  EXPECT_FALSE(missing.read);
  EXPECT_EQ(missing.failedPath, "none.tsv");
  EXPECT_FALSE(missing.reason.empty());
  // A folder exists under its name, so a check for existence alone would not turn it down.
  std::filesystem::create_directory("folder.tsv");
  EXPECT_FALSE(map.Read("folder.tsv").read);
}

}  // namespace
