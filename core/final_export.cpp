// ExportForTarget: the merged file written again as the destination's import file, saved by one rename.
#include "final_export.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "archive_merge.h"
#include "cp932_utf8.h"
#include "export_lines.h"
#include "file_io.h"
#include "message.h"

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

// A name beside the export file that nothing holds yet; beside it, so the final rename
// stays within one file system and replaces the export file in one step.
fs::path FreshTemporaryPath(const fs::path& exportPath) {
  static unsigned counter = 0;
  const auto stamp = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  for (;;) {
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".tmp-%llx-%x", stamp, ++counter);
    fs::path candidate = exportPath;
    candidate += suffix;
    std::error_code ignored;
    if (!fs::exists(fs::symlink_status(candidate, ignored))) return candidate;
  }
}

// Removes the temporary file unless the rename has taken it over, so no failure leaves one behind.
class TemporaryFileGuard {
 public:
  explicit TemporaryFileGuard(fs::path path) : path_(std::move(path)) {}
  TemporaryFileGuard(const TemporaryFileGuard&) = delete;
  TemporaryFileGuard& operator=(const TemporaryFileGuard&) = delete;
  ~TemporaryFileGuard() {
    std::error_code ignored;
    if (armed_) fs::remove(path_, ignored);
  }
  void Release() { armed_ = false; }

 private:
  fs::path path_;
  bool armed_ = true;
};

}  // namespace

ExportResult ExportForTarget(TargetBlog target) {
  const TargetBlogInfo* info = TargetBlogInfoFor(target);
  if (!info) return NoTargetResult();  // nothing is opened, deleted or written

  // The merged file is opened before anything else is touched.
  const fs::path mergedPath = InCurrentDirectory(MergedFileName);
  const fs::path exportPath = InCurrentDirectory(ExportFileName);
  InputFile merged;
  if (!merged.Open(mergedPath)) return NoMergedFileResult(mergedPath, SystemReason(merged.error()));
  std::error_code statusError;
  // A folder by that name opens on some systems but is no merged file.
  if (fs::is_directory(mergedPath, statusError)) return NoMergedFileResult(mergedPath, SystemReason(kErrorIsFolder));

  std::optional<Cp932ToUtf8> decoder;
  if (info->charset == ExportCharset::Utf8) {
    decoder.emplace();
    if (!decoder->ok()) return FailedResult(exportPath, decoder->error());
  }

  const fs::path temporaryPath = FreshTemporaryPath(exportPath);
  TemporaryFileGuard guard(temporaryPath);  // declared first: the file is closed before it is removed
  OutputFile output;
  if (!output.Open(temporaryPath)) return FailedResult(exportPath, SystemReason(output.error()));

  // The merged file is code page 932 already: the Shift_JIS lines go out as they came in.
  const LineCopyOutcome copied = decoder ? ConvertLinesToUtf8(merged, output, *decoder)
                                         : CopyLinesWithCrLf(merged, output);
  if (copied == LineCopyOutcome::ReadFailed) return FailedResult(mergedPath, SystemReason(merged.error()));
  if (copied == LineCopyOutcome::WriteFailed) return FailedResult(exportPath, SystemReason(output.error()));
  if (!merged.Close()) return FailedResult(mergedPath, SystemReason(merged.error()));
  if (!output.Close()) return FailedResult(exportPath, SystemReason(output.error()));

  int renameError = 0;
  if (!RenameReplacing(temporaryPath, exportPath, renameError)) return FailedResult(exportPath, SystemReason(renameError));
  guard.Release();
  return ExportedResult();
}
