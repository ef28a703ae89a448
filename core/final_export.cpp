// The single export is the split export with one part of unlimited size, named ExportFileName.
#include "final_export.h"

#include <utility>

#include "archive_merge.h"
#include "file_io.h"
#include "message.h"
#include "number_text.h"
#include "split_export.h"

// Runs the single-file export as a split export and folds its result into one ExportResult. A
// TargetBlog is first looked up for its row; the row, the folder and the rewrite then go to
// ExportRowInParts, with the current folder filled in by the overloads that take none. The fixed
// messages and the note on unconverted characters are built apart from that run, from an outcome,
// a file name or the counts alone.
ExportResult ExportForTarget(TargetBlog target, const WorkingFolder& folder, const LineRewrite& rewrite) {
  const TargetBlogInfo* info = TargetBlogInfoFor(target);
  if (!info) return {ExportOutcome::NoTarget, ExportMessage(ExportOutcome::NoTarget), {}, {}, {}, {}, 0};  // nothing is touched
  return ExportForDestination(*info, folder, rewrite);
}

ExportResult ExportForTarget(TargetBlog target, const LineRewrite& rewrite) {
  return ExportForTarget(target, WorkingFolder::Current(), rewrite);
}

ExportResult ExportForDestination(const TargetBlogInfo& destination, const WorkingFolder& folder,
                                  const LineRewrite& rewrite) {
  SplitExportResult split = ExportRowInParts(folder, destination, {}, PartNaming::SingleFile, kExportBlockSize, rewrite);
  // Only the strings are moved out of split; its parts stay whole for the sum below.
  ExportResult result{split.outcome, std::move(split.message), std::move(split.failedPath), std::move(split.reason),
                      {}, split.unconverted, 0};
  // For any other outcome writtenPath stays empty and entries stays 0.
  if (result.outcome == ExportOutcome::Exported) {
    result.writtenPath = PathToUtf8(folder.FileNamed(ExportFileName));
    for (const ExportPart& part : split.parts) result.entries += part.entries;
  }
  return result;
}

ExportResult ExportForDestination(const TargetBlogInfo& destination, const LineRewrite& rewrite) {
  return ExportForDestination(destination, WorkingFolder::Current(), rewrite);
}

std::string ExportMessage(ExportOutcome outcome) {
  switch (outcome) {
    case ExportOutcome::NoTarget:
      return JoinMessageLines({"どのブログにするか決めてからおまじないしてよね。",
                               "おまじないっつってもただただ祈るだけじゃないんだからね！"});
    case ExportOutcome::Exported:
      return JoinMessageLines({"マ・ジ・ン・ガー　　ズェェェェェッ", "", "きっとうまくいくさ。"});
    case ExportOutcome::NoMergedFile:
      return JoinMessageLines({"パイルダーオン.txtが見つからないぜ！",
                               "先に手順６ャーでパイルダー・オン！してからおまじないしてよね。"});
    // Failed leaves the switch for the message that names the file. Without a default label, a
    // compiler that checks enum switches can warn of an outcome added here without a text.
    case ExportOutcome::Failed: break;
  }
  return ExportFailedMessage(ExportFileName);
}

std::string ExportFailedMessage(std::string_view fileName) {
  const std::string line = std::string(fileName) + "が書けなかったから、もう一度おまじないしてみて。";
  return JoinMessageLines({"おまじない、失敗しちゃったぜ。", line});
}

UnconvertedNote NoteOnUnconverted(const UnconvertedCharacters& unconverted) {
  // Returns before firstLine is used, since 0 there means no line.
  if (unconverted.count == 0) return {};
  const std::string count = Grouped(unconverted.count);
  const std::string line = Grouped(unconverted.firstLine);
  // Made a std::string because + does not join a string with a string_view before C++26.
  const std::string merged(MergedFileName);
  return {"UTF-8にできなかった文字が" + count + "文字あって、U+FFFD（\uFFFD）になったよ（最初のは" + merged + "の" + line +
              "行目）。",
          count + (unconverted.count == 1 ? " character" : " characters") +
              " could not be converted to UTF-8 and became U+FFFD (the first on line " + line + " of " + merged + ")."};
}
