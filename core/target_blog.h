// TargetBlog: the destination table, the one description of each destination blog and its import file.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "import_limits.h"

using TargetBlog = std::int16_t;  // 0: none chosen, 1 up to the table's last row: the destinations

enum class ExportCharset { Utf8, ShiftJis };

struct TargetBlogInfo {
  TargetBlog target;             // the row's number: the option button's index + 1
  std::string_view caption;      // the option button's caption
  std::string_view word;         // the command line's name for it, in lower case
  ExportCharset charset;
  std::string_view terminator;   // appended to every line
  std::span<const std::string_view> notes;  // the head lines of the import notes
  ImportLimits limits;           // what the destination takes in one import, for the check
  std::uint64_t imageFileLimit;  // the largest image file its file manager takes, in bytes; 0: not known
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

namespace target_blog_limits {

// FC2ブログ takes 128 KB of body and 128 KB of extended body in one entry.
inline constexpr ImportLimits kFc2{"FC2ブログ", 128 * 1024, 128 * 1024, 0, 0};
// For any other blog, the limits of a common one: はてなブログ takes a file under 100 MB with
// fewer than 5,000 entries (help.hatenablog.com/entry/import-mt).
inline constexpr ImportLimits kOther{"はてなブログ", 0, 0, 100ULL * 1024 * 1024, 5000};
inline constexpr ImportLimits kNone{};

// No destination's help pages that could be checked state the largest image one upload takes:
// 0 (not known) until one does, and the man page says so. A figure goes here with its source.
inline constexpr std::uint64_t kImageFileLimitUnknown = 0;

}  // namespace target_blog_limits

// Row n - 1 is TargetBlog n, the option button with index n - 1.
inline constexpr TargetBlogInfo TargetBlogTable[] = {
    {1, "FC2ブログ", "fc2", ExportCharset::Utf8, "\n", target_blog_notes::kFc2, target_blog_limits::kFc2,
     target_blog_limits::kImageFileLimitUnknown},
    {2, "忍者ブログ", "ninja", ExportCharset::ShiftJis, "\r\n", target_blog_notes::kNinja, target_blog_limits::kNone,
     target_blog_limits::kImageFileLimitUnknown},
    {3, "seesaaブログ", "seesaa", ExportCharset::ShiftJis, "\r\n", target_blog_notes::kSeesaa, target_blog_limits::kNone,
     target_blog_limits::kImageFileLimitUnknown},
    {4, "その他ブログ", "other", ExportCharset::ShiftJis, "\r\n", target_blog_notes::kOther, target_blog_limits::kOther,
     target_blog_limits::kImageFileLimitUnknown},
};

inline constexpr std::size_t TargetBlogCount = std::size(TargetBlogTable);

// Every destination in option-button order.
constexpr std::span<const TargetBlogInfo> TargetBlogRows() { return TargetBlogTable; }

// The destination's row, or nullptr for 0 and for numbers that no row has.
const TargetBlogInfo* TargetBlogInfoFor(TargetBlog target);

// Visits the option buttons in index order; the last selected one gives index + 1, none gives 0.
TargetBlog TargetBlogFromOptions(std::span<const bool> selected);
