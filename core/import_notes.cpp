// ComposeImportNotes: the destination's own notes from its row, then the lines that every destination shares.
#include "import_notes.h"

#include <span>
#include <string_view>

namespace {

constexpr std::string_view kNoneChosen[] = {
    "ブログによって注意事項も変わるんだけど..../",
    "ちゃんと選択してからにしてね。",
};
// Every destination's notes end here: the articles' images stay on the source service.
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

}  // namespace

std::string ComposeImportNotes(TargetBlog target) {
  std::string text;
  const TargetBlogInfo* row = TargetBlogInfoFor(target);
  // Numbers that no row has cannot come from the option group; they read as "none chosen".
  if (row == nullptr) {
    AppendLines(text, kNoneChosen);
    return text;
  }
  AppendLines(text, row->notes);
  text += "\r\n\r\n";
  AppendLines(text, kClosing);
  return text;
}
