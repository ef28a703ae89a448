// ComposeImportNotes: the whole message for every destination, and the characters that are easily smoothed away.
#include "import_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kClosing =
    "あと、ファンブログは退会しないでね。\r\n"
    "画像とかは引越ししてないからファンブログを退会しちゃうと\r\n"
    "絵文字やら画像が全部パーになっちゃうよ。";

struct NotesCase {
  TargetBlog target;
  std::string message;
};

// The characters that look like their neighbours are written as escapes, so that a
// smoothed-away colon, space or arrow in the program's text cannot match by accident.
const std::vector<NotesCase> kCases = {
    {0,
     "ブログによって注意事項も変わるんだけど..../\r\n"
     "ちゃんと選択してからにしてね。"},
    {1,
     "特にないよ。\r\n"
     "ちゃんと最後まで出来てればインポート出来るはずだから。\r\n"
     "FC2ブログのログインポートってとこからインポートしてみて。\r\n"
     "\r\n" +
         kClosing},
    {2,
     "忍者ブログの引越しってとこからやるんだよ。\r\n"
     "ファイルを選択して、文字コード\uFF1AShift_JIS、データ形式\uFF1A忍者形式/MT形式/FC2形式\r\n"
     "でやれば出来るはず。\r\n"
     "\r\n" +
         kClosing},
    {3,
     "設定\u2192その他[インポート]からできるよ。\r\n"
     "MT形式ログファイルのところでファイルを選択して、\r\n"
     "文字コード\uFF1A自動判別、画像インポート\uFF1Aインポートしない\u3000で出来ると思うよ。\r\n"
     "\r\n" +
         kClosing},
    {4,
     "試してないので分からないよ(\u00B4-\u03C9-\uFF40;)\u309E\uFF8E\uFF9F\uFF98\uFF8E\uFF9F\uFF98\r\n"
     "とりあえず言えることは、今回作ったファイルは\r\n"
     "形式\uFF1AMT形式、文字コード\uFF1AShift_JIS、改行\uFF1ACRLF\u3000だということ。\r\n"
     "FC2ブログ形式をインポート出来るブログが多いみたいだから、\r\n"
     "FC2ブログを選択して最後のおまじないをしてみるのも手かも。\r\n"
     "\r\n" +
         kClosing},
};

TEST(ComposeImportNotes, WholeMessageForEveryDestination) {
  for (const NotesCase& c : kCases) EXPECT_EQ(ComposeImportNotes(c.target), c.message) << "TargetBlog " << c.target;
}

// Numbers that no option button gives are treated like "none chosen", never as a destination.
TEST(ComposeImportNotes, NumbersOutsideTheGroupReadAsNoneChosen) {
  for (TargetBlog target : {TargetBlog{-1}, static_cast<TargetBlog>(TargetBlogCount + 1), TargetBlog{32767}, TargetBlog{-32768}})
    EXPECT_EQ(ComposeImportNotes(target), kCases[0].message) << "TargetBlog " << target;
}

std::vector<char32_t> CodePoints(const std::string& utf8) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    points.push_back(c);
    i += length;
  }
  return points;
}

// The face and its half-width kana, code point by code point, as the text must show them.
TEST(ComposeImportNotes, FaceOfTheOtherBlogsNotesCodePointByCodePoint) {
  const std::string notes = ComposeImportNotes(4);
  const std::string first = notes.substr(0, notes.find("\r\n"));
  const std::vector<char32_t> points = CodePoints(first);
  const std::vector<char32_t> face = {U'(', 0x00B4, U'-', 0x03C9, U'-', 0xFF40, U';', U')', 0x309E,
                                      0xFF8E, 0xFF9F, 0xFF98, 0xFF8E, 0xFF9F, 0xFF98};
  ASSERT_GE(points.size(), face.size());
  EXPECT_EQ(std::vector<char32_t>(points.end() - static_cast<std::ptrdiff_t>(face.size()), points.end()), face);
}

// Each destination's message has one empty line, between head and closing lines, and none at the end.
TEST(ComposeImportNotes, OneEmptyLineAndNoTrailingLineEnd) {
  for (const TargetBlogInfo& row : TargetBlogRows()) {
    const TargetBlog target = row.target;
    const std::string notes = ComposeImportNotes(target);
    const std::size_t empty = notes.find("\r\n\r\n");
    ASSERT_NE(empty, std::string::npos) << target;
    EXPECT_EQ(notes.find("\r\n\r\n", empty + 1), std::string::npos) << target;
    EXPECT_EQ(notes.substr(empty + 4), kClosing) << target;
  }
}

}  // namespace
