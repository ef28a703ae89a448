// The user-visible texts of the merge and the export outcomes, byte for byte, for tests that must tell them apart.
#pragma once

#include <string_view>

namespace expected_message {

inline constexpr std::string_view kMergeNoFiles = "ファイルを選んでくれなきゃ出来ないぜ！";
inline constexpr std::string_view kMergeMerged = "無事、パイルダー・オン！出来ましたよ。";
inline constexpr std::string_view kMergeFailed = "パイルダー・オン！出来なかったぜ。\r\n気合を入れてもう一度パイルダー・オン！だ。";
inline constexpr std::string_view kExportNoTarget = "どのブログにするか決めてからおまじないしてよね。\r\nおまじないっつってもただただ祈るだけじゃないんだからね！";
inline constexpr std::string_view kExportExported = "マ・ジ・ン・ガー　　ズェェェェェッ\r\n\r\nきっとうまくいくさ。";
inline constexpr std::string_view kExportNoMergedFile = "パイルダーオン.txtが見つからないぜ！\r\n先に手順６ャーでパイルダー・オン！してからおまじないしてよね。";
inline constexpr std::string_view kExportFailed = "おまじない、失敗しちゃったぜ。\r\ndivorez_uvodez.txtが書けなかったから、もう一度おまじないしてみて。";

}  // namespace expected_message
