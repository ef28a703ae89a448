// TargetBlog: the destination table, the one description of each destination blog and its import file.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

using TargetBlog = std::int16_t;  // 0: none chosen, 1 up to the table's last row: the destinations

enum class ExportCharset { Utf8, ShiftJis };

struct TargetBlogInfo {
  TargetBlog target;             // the row's number: the option button's index + 1
  std::string_view caption;      // the option button's caption
  std::string_view word;         // the command line's name for it, in lower case
  std::string_view charsetName;  // "UTF-8" or "Shift_JIS"
  ExportCharset charset;
  std::string_view terminator;   // appended to every line
  std::span<const std::string_view> notes;  // the head lines of the import notes
};

namespace target_blog_notes {

inline constexpr std::string_view kFc2[] = {
    "特にないよ。",
    "ちゃんと最後まで出来てればインポート出来るはずだから。",
    "FC2ブログのログインポートってとこからインポートしてみて。",
};
inline constexpr std::string_view kNinja[] = {
    "忍者ブログの引越しってとこからやるんだよ。",
    "ファイルを選択して、文字コード：Shift_JIS、データ形式：忍者形式/MT形式/FC2形式",
    "でやれば出来るはず。",
};
inline constexpr std::string_view kSeesaa[] = {
    "設定→その他[インポート]からできるよ。",
    "MT形式ログファイルのところでファイルを選択して、",
    "文字コード：自動判別、画像インポート：インポートしない　で出来ると思うよ。",
};
inline constexpr std::string_view kOther[] = {
    "試してないので分からないよ(´-ω-｀;)ゞﾎﾟﾘﾎﾟﾘ",
    "とりあえず言えることは、今回作ったファイルは",
    "形式：MT形式、文字コード：Shift_JIS、改行：CRLF　だということ。",
    "FC2ブログ形式をインポート出来るブログが多いみたいだから、",
    "FC2ブログを選択して最後のおまじないをしてみるのも手かも。",
};

}  // namespace target_blog_notes

// Row n - 1 is TargetBlog n, the option button with index n - 1.
inline constexpr TargetBlogInfo TargetBlogTable[] = {
    {1, "FC2ブログ", "fc2", "UTF-8", ExportCharset::Utf8, "\n", target_blog_notes::kFc2},
    {2, "忍者ブログ", "ninja", "Shift_JIS", ExportCharset::ShiftJis, "\r\n", target_blog_notes::kNinja},
    {3, "seesaaブログ", "seesaa", "Shift_JIS", ExportCharset::ShiftJis, "\r\n", target_blog_notes::kSeesaa},
    {4, "その他ブログ", "other", "Shift_JIS", ExportCharset::ShiftJis, "\r\n", target_blog_notes::kOther},
};

inline constexpr std::size_t TargetBlogCount = std::size(TargetBlogTable);

// Every destination in option-button order.
constexpr std::span<const TargetBlogInfo> TargetBlogRows() { return TargetBlogTable; }

// The destination's row, or nullptr for 0 and for numbers that no row has.
const TargetBlogInfo* TargetBlogInfoFor(TargetBlog target);

// Visits the option buttons in index order; the last selected one gives index + 1, none gives 0.
TargetBlog TargetBlogFromOptions(std::span<const bool> selected);
