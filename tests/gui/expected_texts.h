// The messages the user must see, word for word, kept apart from the code that produces them.
#pragma once

#include <QString>
#include <QStringView>

#include <string_view>

#include "expected_messages.h"

namespace expected {

// The outcome messages, from the tests' one copy of them.
inline QString FromCore(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

inline const QString kMerged = FromCore(expected_message::kMergeMerged);
inline const QString kMergeFailed = FromCore(expected_message::kMergeFailed);
inline const QString kNoTarget = FromCore(expected_message::kExportNoTarget);
inline const QString kExported = FromCore(expected_message::kExportExported);
inline const QString kNotesForNone = FromCore("ブログによって注意事項も変わるんだけど..../\r\nちゃんと選択してからにしてね。");
inline const QString kNotesForNinja = FromCore("忍者ブログの引越しってとこからやるんだよ。\r\nファイルを選択して、文字コード：Shift_JIS、データ形式：忍者形式/MT形式/FC2形式\r\nでやれば出来るはず。\r\n\r\nあと、ファンブログは退会しないでね。\r\n画像とかは引越ししてないからファンブログを退会しちゃうと\r\n絵文字やら画像が全部パーになっちゃうよ。");
inline const QString kNoMergedFile = FromCore(expected_message::kExportNoMergedFile);
inline const QString kExportFailed = FromCore(expected_message::kExportFailed);

}  // namespace expected
