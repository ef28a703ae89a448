// ExportForTarget: the merged file written again as the destination's import file, saved by one rename.
#include "final_export.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <utility>

#include "archive_merge.h"
#include "cp932_utf8.h"
#include "export_lines.h"
#include "file_io.h"
#include "message.h"
#include "replacing_save.h"

namespace fs = std::filesystem;

namespace {

ExportResult NoTargetResult() {
  return {ExportOutcome::NoTarget,
          JoinMessageLines({"どのブログにするか決めてからおまじないしてよね。",
                            "おまじないっつってもただただ祈るだけじゃないんだからね！"}),
          {},
          {}};
}

ExportResult ExportedResult() {
  return {ExportOutcome::Exported,
          JoinMessageLines({"マ・ジ・ン・ガー　　ズェェェェェッ",
                            "",
                            "きっとうまくいくさ。"}),
          {},
          {}};
}

ExportResult NoMergedFileResult(const fs::path& mergedPath, std::string reason) {
  return {ExportOutcome::NoMergedFile,
          JoinMessageLines({"パイルダーオン.txtが見つからないぜ！",
                            "先に手順６ャーでパイルダー・オン！してからおまじないしてよね。"}),
          PathToUtf8(mergedPath),
          std::move(reason)};
}

ExportResult FailedResult(const fs::path& path, std::string reason) {
  return {ExportOutcome::Failed,
          JoinMessageLines({"おまじない、失敗しちゃったぜ。",
                            "divorez_uvodez.txtが書けなかったから、もう一度おまじないしてみて。"}),
          PathToUtf8(path),
          std::move(reason)};
}

}  // namespace

ExportResult ExportForTarget(TargetBlog target, const WorkingFolder& folder) {
  const TargetBlogInfo* info = TargetBlogInfoFor(target);
  if (!info) return NoTargetResult();  // nothing is opened, deleted or written
  return ExportForDestination(*info, folder);
}

ExportResult ExportForDestination(const TargetBlogInfo& destination, const WorkingFolder& folder) {
  // Said of the folder itself: "no merged file" would send the user to merge again, in vain.
  if (const int error = folder.Check()) return FailedResult(folder.path(), SystemReason(error));
  // The merged file is opened before anything else is touched.
  const fs::path mergedPath = folder.FileNamed(MergedFileName);
  const fs::path exportPath = folder.FileNamed(ExportFileName);
  InputFile merged;
  // Only a regular file is read: a FIFO or a device at that name would keep the export waiting.
  if (!merged.OpenRegularFile(mergedPath)) return NoMergedFileResult(mergedPath, SystemReason(merged.error()));

  std::optional<Cp932ToUtf8> decoder;
  if (destination.charset == ExportCharset::Utf8) {
    decoder.emplace();
    if (!decoder->ok()) return FailedResult(exportPath, decoder->error());
  }

  // Blocks of the copy that need no mending are at least as large as the buffer: they go
  // straight to the file instead of through it.
  ReplacingSave save(exportPath, decoder ? 256 * 1024 : kCopyBlockSize);
  if (!save.Open()) return FailedResult(exportPath, save.Reason());
  OutputFile& output = save.output();

  // The merged file is code page 932 already: the Shift_JIS lines go out as they came in.
  const LineCopyOutcome copied = decoder ? ConvertLinesToUtf8(merged, output, *decoder, destination.terminator)
                                         : CopyLines(merged, output, destination.terminator, kCopyBlockSize, kCopyMapSize);
  if (copied == LineCopyOutcome::ReadFailed) return FailedResult(mergedPath, SystemReason(merged.error()));
  if (copied == LineCopyOutcome::WriteFailed) return FailedResult(exportPath, save.Reason());
  if (!merged.Close()) return FailedResult(mergedPath, SystemReason(merged.error()));
  if (!save.Commit()) return FailedResult(exportPath, save.Reason());
  return ExportedResult();
}

std::string ExportMessage(ExportOutcome outcome) {
  switch (outcome) {
    case ExportOutcome::NoTarget: return NoTargetResult().message;
    case ExportOutcome::Exported: return ExportedResult().message;
    case ExportOutcome::NoMergedFile: return NoMergedFileResult({}, {}).message;
    case ExportOutcome::Failed: break;
  }
  return FailedResult({}, {}).message;
}
