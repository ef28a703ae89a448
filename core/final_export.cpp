// The single export is the split export with one part of unlimited size, named ExportFileName.
#include "final_export.h"

#include <utility>

#include "file_io.h"
#include "message.h"
#include "split_export.h"

ExportResult ExportForTarget(TargetBlog target, const WorkingFolder& folder, const LineRewrite& rewrite) {
  const TargetBlogInfo* info = TargetBlogInfoFor(target);
  if (!info) return {ExportOutcome::NoTarget, ExportMessage(ExportOutcome::NoTarget), {}, {}, {}, {}};  // nothing is touched
  return ExportForDestination(*info, folder, rewrite);
}

ExportResult ExportForTarget(TargetBlog target, const LineRewrite& rewrite) {
  return ExportForTarget(target, WorkingFolder::Current(), rewrite);
}

ExportResult ExportForDestination(const TargetBlogInfo& destination, const WorkingFolder& folder,
                                  const LineRewrite& rewrite) {
  SplitExportResult split = ExportRowInParts(folder, destination, {}, PartNaming::SingleFile, kExportBlockSize, rewrite);
  ExportResult result{split.outcome, std::move(split.message), std::move(split.failedPath), std::move(split.reason),
                      {}, split.unconverted};
  if (result.outcome == ExportOutcome::Exported) result.writtenPath = PathToUtf8(folder.FileNamed(ExportFileName));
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
    case ExportOutcome::Failed: break;
  }
  return ExportFailedMessage(ExportFileName);
}

std::string ExportFailedMessage(std::string_view fileName) {
  const std::string line = std::string(fileName) + "が書けなかったから、もう一度おまじないしてみて。";
  return JoinMessageLines({"おまじない、失敗しちゃったぜ。", line});
}
