// The messages the user must see, word for word, kept apart from the code that produces them.
#pragma once

#include <QString>
#include <QStringView>

#include <string_view>

#include "expected_messages.h"
#include "message_lines.h"

namespace expected {

// The outcome messages, from the tests' one copy of them.
inline QString FromCore(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

inline const QString kMerged = FromCore(expected_message::kMergeMerged);
inline const QString kMergeFailed = FromCore(expected_message::kMergeFailed);
inline const QString kNoTarget = FromCore(expected_message::kExportNoTarget);
inline const QString kExported = FromCore(expected_message::kExportExported);
inline const QString kNotesForNone = FromCore(CrLfMessage({"ブログによって注意事項も変わるんだけど..../", "ちゃんと選択してからにしてね。"}));
inline const QString kNotesForNinja = FromCore(CrLfMessage({"忍者ブログの引越しってとこからやるんだよ。", "ファイルを選択して、文字コード：Shift_JIS、データ形式：忍者形式/MT形式/FC2形式", "でやれば出来るはず。", "", "あと、ファンブログは退会しないでね。", "画像とかは引越ししてないからファンブログを退会しちゃうと", "絵文字やら画像が全部パーになっちゃうよ。"}));
inline const QString kNoMergedFile = FromCore(expected_message::kExportNoMergedFile);
inline const QString kExportFailed = FromCore(expected_message::kExportFailed);

}  // namespace expected
