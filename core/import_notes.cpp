// ComposeImportNotes: the fixed notes on where and how each destination takes in the import file.
#include "import_notes.h"

#include <span>
#include <string_view>

namespace {

// none chosen
constexpr std::string_view kNoneChosen[] = {
    "ブログによって注意事項も変わるんだけど..../",
    "ちゃんと選択してからにしてね。",
};
// FC2ブログ
constexpr std::string_view kHeadFc2[] = {
    "特にないよ。",
    "ちゃんと最後まで出来てればインポート出来るはずだから。",
    "FC2ブログのログインポートってとこからインポートしてみて。",
};
// 忍者ブログ
constexpr std::string_view kHeadNinja[] = {
    "忍者ブログの引越しってとこからやるんだよ。",
    "ファイルを選択して、文字コード：Shift_JIS、データ形式：忍者形式/MT形式/FC2形式",
    "でやれば出来るはず。",
};
// seesaaブログ
constexpr std::string_view kHeadSeesaa[] = {
    "設定→その他[インポート]からできるよ。",
    "MT形式ログファイルのところでファイルを選択して、",
    "文字コード：自動判別、画像インポート：インポートしない　で出来ると思うよ。",
};
// その他ブログ
constexpr std::string_view kHeadOther[] = {
    "試してないので分からないよ(´-ω-｀;)ゞﾎﾟﾘﾎﾟﾘ",
    "とりあえず言えることは、今回作ったファイルは",
    "形式：MT形式、文字コード：Shift_JIS、改行：CRLF　だということ。",
    "FC2ブログ形式をインポート出来るブログが多いみたいだから、",
    "FC2ブログを選択して最後のおまじないをしてみるのも手かも。",
};
// the closing lines of every destination
constexpr std::string_view kClosing[] = {
    "あと、ファンブログは退会しないでね。",
    "画像とかは引越ししてないからファンブログを退会しちゃうと",
    "絵文字やら画像が全部パーになっちゃうよ。",
};

void AppendLines(std::string& text, std::span<const std::string_view> lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines[i];
  }
}

std::span<const std::string_view> HeadFor(TargetBlog target) {
  switch (target) {
    case 1: return kHeadFc2;
    case 2: return kHeadNinja;
    case 3: return kHeadSeesaa;
    case 4: return kHeadOther;
    default: return {};
  }
}

}  // namespace

std::string ComposeImportNotes(TargetBlog target) {
  std::string text;
  const std::span<const std::string_view> head = HeadFor(target);
  // Numbers outside 1 to 4 cannot come from the option group; they read as "none chosen".
  if (head.empty()) {
    AppendLines(text, kNoneChosen);
    return text;
  }
  AppendLines(text, head);
  text += "\r\n\r\n";
  AppendLines(text, kClosing);
  return text;
}
