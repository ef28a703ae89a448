// The messages the user must see, word for word, kept apart from the code that produces them.
#pragma once

#include <QString>
#include <QStringView>

#include <initializer_list>

namespace expected {

// Lines joined with CR LF, none after the last; an empty line is two CR LF in a row.
inline QString Lines(std::initializer_list<QStringView> lines) {
  QString text;
  bool first = true;
  for (QStringView line : lines) {
    if (!first) text += u"\r\n";
    text += line;
    first = false;
  }
  return text;
}

inline const QString kMerged = Lines({u"無事、パイルダー・オン！出来ましたよ。"});
inline const QString kMergeFailed = Lines({u"パイルダー・オン！出来なかったぜ。", u"気合を入れてもう一度パイルダー・オン！だ。"});
inline const QString kNoTarget = Lines({u"どのブログにするか決めてからおまじないしてよね。", u"おまじないっつってもただただ祈るだけじゃないんだからね！"});
inline const QString kExported = Lines({u"マ・ジ・ン・ガー　　ズェェェェェッ", u"", u"きっとうまくいくさ。"});
inline const QString kNotesForNone = Lines({u"ブログによって注意事項も変わるんだけど..../", u"ちゃんと選択してからにしてね。"});
inline const QString kNotesForNinja = Lines({u"忍者ブログの引越しってとこからやるんだよ。", u"ファイルを選択して、文字コード：Shift_JIS、データ形式：忍者形式/MT形式/FC2形式", u"でやれば出来るはず。", u"", u"あと、ファンブログは退会しないでね。", u"画像とかは引越ししてないからファンブログを退会しちゃうと", u"絵文字やら画像が全部パーになっちゃうよ。"});
// The export's own words when it cannot do its work.
inline const QString kNoMergedFile = Lines({u"パイルダーオン.txtが見つからないぜ！",
                                            u"先に手順６ャーでパイルダー・オン！してからおまじないしてよね。"});
inline const QString kExportFailed = Lines({u"おまじない、失敗しちゃったぜ。",
                                            u"divorez_uvodez.txtが書けなかったから、もう一度おまじないしてみて。"});

}  // namespace expected
