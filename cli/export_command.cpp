// hakobinger-cli export: the final page's export of the merged file for one destination, whole or in parts.
#include <iostream>
#include <optional>
#include <string>

#include "archive_merge.h"
#include "command_options.h"
#include "command_support.h"
#include "file_io.h"
#include "final_export.h"
#include "image_export.h"
#include "number_text.h"
#include "settings.h"
#include "split_export.h"
#include "written_file.h"

namespace {

// The characters the export could not convert, on standard error: the outcome and its message stay as they are.
void WarnOfUnconverted(const UnconvertedCharacters& unconverted) {
  const UnconvertedNote note = NoteOnUnconverted(unconverted);
  // An empty Japanese text is the sign that there is nothing to warn about; the English text is
  // not tested on its own.
  if (note.japanese.empty()) return;
  std::cerr << "警告 / warning: " << note.japanese << "\n    " << note.english << "\n";
}

// What became of the image addresses, after the export's own lines.
void ReportImages(const ImageBaseRewrite& rewrite, bool withFolder) {
  std::cout << "画像のアドレスを置き換えました / image addresses replaced: " << Grouped(rewrite.replaced()) << "\n";
  if (rewrite.articleLinks() != 0)
    std::cout << "元のブログの記事へのリンクを元のサービスのアドレスにしました / links to the old blog's articles made absolute "
                 "on the source: " << Grouped(rewrite.articleLinks()) << "\n";
  // Also true for a run with --image-map and no --images, as RunExport passes true for either.
  // With --image-base alone there is no folder or table that could leave an image out, so the list
  // of remaining images is skipped.
  if (!withFolder) return;
  // The recorded service is compared only when nothing was replaced, the case in which a wrong
  // --base would explain the result. The warning does not change the exit status.
  if (rewrite.replaced() == 0) {
    if (const std::optional<std::string> other = rewrite.RecordedOtherService()) {
      const std::string& base = rewrite.source().base;
      std::cerr << "警告 / warning: 画像のフォルダの記録の元のサービス " << *other << " と --base " << base
                << " が違うので、どのアドレスも置き換えていません。--base " << *other << " で実行し直してください。\n"
                << "    the source service in the image folder's record (" << *other << ") and --base (" << base
                << ") differ, so no address was replaced: run it again with --base " << *other << "\n";
    }
  }
  const std::vector<std::string> left = rewrite.leftOnSource();
  std::cout << "元のサービスに残る画像（フォルダにないもの）/ images left on the source service (not in the folder): "
            << Grouped(left.size()) << "\n";
  for (const std::string& address : left) std::cout << "  " << address << "\n";
}

// The wizard's message for a missing merged file points to step 6; here the merge is a command.
std::string MessageOf(ExportOutcome outcome, const std::string& message) {
  // Only the missing merged file gets a new text; its lines are parted by CR LF because
  // PrintMessage splits on that pair.
  if (outcome != ExportOutcome::NoMergedFile) return message;
  const std::string merged(MergedFileName);
  return merged + "が見つからないぜ！\r\n先に hakobinger-cli merge でパイルダー・オン！してからおまじないしてよね。\r\n" + merged +
         " was not found: run hakobinger-cli merge first.";
}

// A limit of 0 means that kind was not asked for; RunExport calls this only when at least one of
// the two is set.
int ExportInParts(TargetBlog target, SplitLimits limits, const LineRewrite& rewrite) {
  const SplitExportResult result = ExportForTargetInParts(target, limits, kExportBlockSize, rewrite);
  if (result.outcome != ExportOutcome::Exported)
    return FinishWithMessage(false, MessageOf(result.outcome, result.message), result.failedPath, result.reason);
  for (const ExportPart& part : result.parts) {
    std::cout << part.name << "  " << Grouped(part.entries) << " 記事 / entries, " << Grouped(part.bytes)
              << " バイト / bytes";
    // Cuts fall only between entries, so an entry that is larger than the limit by itself cannot
    // be divided and its part goes over.
    if (part.oversized) std::cout << "  （一つで上限を超える記事 / one entry larger than the limit）";
    std::cout << "\n";
  }
  // If an earlier run made five parts and this one makes three, parts 004 and 005 would otherwise
  // stay behind and could be imported along with the new ones.
  for (const std::string& name : result.removedStale)
    std::cout << "前の分割の残りを消しました / removed a part of an earlier split: " << name << "\n";
  WarnOfUnconverted(result.unconverted);
  return FinishWithMessage(true, result.message);
}

}  // namespace

// Settles everything the user typed before any export starts: first TARGET, then the option
// combination, then the image setup. Wrong words end with kExitUsage, an image setup that cannot
// be prepared with kExitFailed. Only then does it export, in parts when a limit is set and as one
// file otherwise.
int RunExport(const CommandWords& words) {
  int usageStatus = kExitUsage;
  const std::optional<TargetBlog> target = ReadTarget(words.operands, usageStatus);
  if (!target) return usageStatus;
  SplitLimits limits;
  limits.maxEntries = words.Count("--split-entries");
  // Megabytes become bytes by a shift of 20 bits: 10 gives 10,485,760, and 0 stays 0, meaning no
  // size limit.
  limits.maxBytes = words.Count("--split-mb") << 20;

  const std::optional<std::string> imageBaseWord = words.Last("--image-base");
  const std::optional<std::string> folder = words.Last("--images");
  const std::optional<std::string> mapWord = words.Last("--image-map");
  // Without this check --images alone would be silently ignored, as the setup below is made only
  // for --image-base or --image-map.
  if (folder && !imageBaseWord && !mapWord)
    return UsageError("--images は --image-base か --image-map と一緒に使います", "--images goes with --image-base or --image-map");
  std::optional<ImageRewriteSetup> setup;
  if (imageBaseWord || mapWord) {
    // The parsed address is dereferenced untested: the parser has already checked --base as an
    // Address, and the built-in SourceBaseUrl must itself stay parsable.
    ImageRewriteOptions options{*ParseServiceAddress(words.Last("--base").value_or(std::string(SourceBaseUrl))), imageBaseWord,
                                std::nullopt, std::nullopt};
    if (folder) options.folder = PathFromUtf8(*folder);
    if (mapWord) options.mapFile = PathFromUtf8(*mapWord);
    setup.emplace(PrepareImageRewrite(options));
    // A bad --image-base is a mistake in the command line and exits with 2; other setup trouble,
    // such as unusable table lines, exits with 1 and lists those lines.
    if (setup->badImageBase) return UsageError(setup->japanese, setup->english);
    if (!setup->ready) {
      std::cerr << "hakobinger-cli: " << setup->japanese << "\n    " << setup->english << "\n";
      for (const std::string& line : setup->badLines) std::cerr << "  " << line << "\n";
      return kExitFailed;
    }
    if (imageBaseWord) std::cout << ImageBaseTakenText(*setup);
  }
  std::optional<ImageBaseRewrite> none;
  // A reference, not a copy, so the counts gathered during the export are the ones reported
  // afterwards. It binds to the empty none when no image option was given; setup must stay in
  // place while rewrite is in use.
  std::optional<ImageBaseRewrite>& images = setup ? setup->rewrite : none;
  // The export's lanes write into images: its counts are read here afterwards.
  const LineRewrite rewrite = images ? images->Lanes() : LineRewrite();
  if (limits.maxEntries || limits.maxBytes) {
    const int status = ExportInParts(*target, limits, rewrite);
    if (status == kExitOk && images) ReportImages(*images, folder.has_value() || mapWord.has_value());
    // ExportInParts flushed before ReportImages printed more, so the output is checked a second
    // time; otherwise a failed write of the image report would still exit with 0.
    return status == kExitOk && images ? FinishStandardOutput() : status;
  }
  const ExportResult result = ExportForTarget(*target, rewrite);
  if (result.outcome != ExportOutcome::Exported)
    return FinishWithMessage(false, MessageOf(result.outcome, result.message), result.failedPath, result.reason);
  WarnOfUnconverted(result.unconverted);
  if (images) ReportImages(*images, folder.has_value() || mapWord.has_value());
  PrintMessage(std::cout, result.message);
  const TargetBlogInfo& info = *TargetBlogInfoFor(*target);
  PrintWrittenFile(result.writtenPath, result.entries, info.charset, info.terminator);
  // Comes after every line printed above, so one check covers the image report, the message and
  // the file details.
  return FinishStandardOutput();
}
