// hakobinger-cli export: the final page's export of the merged file for one destination, whole or in parts.
#include <iostream>
#include <optional>
#include <string>

#include "command_options.h"
#include "command_support.h"
#include "final_export.h"
#include "number_text.h"
#include "split_export.h"

namespace {

// The characters the export could not convert, on standard error: the outcome and its message stay as they are.
void WarnOfUnconverted(const UnconvertedCharacters& unconverted) {
  const UnconvertedNote note = NoteOnUnconverted(unconverted);
  if (note.japanese.empty()) return;
  std::cerr << "警告 / warning: " << note.japanese << "\n    " << note.english << "\n";
}

int ExportInParts(TargetBlog target, SplitLimits limits) {
  const SplitExportResult result = ExportForTargetInParts(target, limits);
  if (result.outcome != ExportOutcome::Exported)
    return FinishWithMessage(false, result.message, result.failedPath, result.reason);
  for (const ExportPart& part : result.parts) {
    std::cout << part.name << "  " << Grouped(part.entries) << " 記事 / entries, " << Grouped(part.bytes)
              << " バイト / bytes";
    if (part.oversized) std::cout << "  （一つで上限を超える記事 / one entry larger than the limit）";
    std::cout << "\n";
  }
  for (const std::string& name : result.removedStale)
    std::cout << "前の分割の残りを消しました / removed a part of an earlier split: " << name << "\n";
  WarnOfUnconverted(result.unconverted);
  return FinishWithMessage(true, result.message);
}

}  // namespace

int RunExport(const CommandWords& words) {
  int usageStatus = kExitUsage;
  const std::optional<TargetBlog> target = ReadTarget(words.operands, usageStatus);
  if (!target) return usageStatus;
  SplitLimits limits;
  limits.maxEntries = words.Count("--split-entries");
  limits.maxBytes = words.Count("--split-mb") << 20;
  if (limits.maxEntries || limits.maxBytes) return ExportInParts(*target, limits);
  const ExportResult result = ExportForTarget(*target);
  if (result.outcome == ExportOutcome::Exported) WarnOfUnconverted(result.unconverted);
  return FinishWithMessage(result.outcome == ExportOutcome::Exported, result.message, result.failedPath, result.reason);
}
