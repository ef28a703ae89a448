// The messages the user must see, word for word, kept apart from the code that produces them.
#pragma once

#include <QString>
#include <QStringView>

#include <initializer_list>

#include "expected_messages.h"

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

// The outcome messages, from the core tests' own copy of them.
inline QString FromCore(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

inline const QString kMerged = FromCore(expected_message::kMergeMerged);
inline const QString kMergeFailed = FromCore(expected_message::kMergeFailed);
inline const QString kNoTarget = FromCore(expected_message::kExportNoTarget);
inline const QString kExported = FromCore(expected_message::kExportExported);
inline const QString kNotesForNone = Lines({u"ブログによって注意事項も変わるんだけど..../", u"ちゃんと選択してからにしてね。"});
inline const QString kNotesForNinja = Lines({u"忍者ブログの引越しってとこからやるんだよ。", u"ファイルを選択して、文字コード：Shift_JIS、データ形式：忍者形式/MT形式/FC2形式", u"でやれば出来るはず。", u"", u"あと、ファンブログは退会しないでね。", u"画像とかは引越ししてないからファンブログを退会しちゃうと", u"絵文字やら画像が全部パーになっちゃうよ。"});
inline const QString kNoMergedFile = FromCore(expected_message::kExportNoMergedFile);
inline const QString kExportFailed = FromCore(expected_message::kExportFailed);

}  // namespace expected
