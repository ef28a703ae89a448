// hakobinger-cli export: the final page's export of the merged file for one destination, whole or in parts.
#include <iostream>
#include <limits>
#include <optional>
#include <string>

#include "command_support.h"
#include "final_export.h"
#include "number_text.h"
#include "split_export.h"

namespace {

// A whole number from 1 up, as a split option's value.
std::optional<std::uint64_t> PositiveNumber(const std::string& word) {
  if (word.empty() || word.size() > 12 || word[0] == '0') return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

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

int RunExport(const Args& args) {
  Args targetWords;
  SplitLimits limits;
  for (std::size_t i = 0; i < args.size(); ++i) {
    auto [word, given] = SplitOptionWord(args[i]);
    if (word != "--split-entries" && word != "--split-mb") {
      // No TARGET starts with "-": a misspelt option is named as such, not taken for a destination.
      if (word.size() > 1 && word[0] == '-') return UsageError("知らないオプションです: " + args[i], "unknown option: " + args[i]);
      targetWords.push_back(word);
      continue;
    }
    if (!given && i + 1 < args.size()) given = args[++i];
    const std::optional<std::uint64_t> value = given ? PositiveNumber(*given) : std::nullopt;
    if (!value) return UsageError(word + " の後には 1 以上の数を書いてください", word + " needs a whole number from 1 up");
    if (word == "--split-entries") limits.maxEntries = *value;
    else limits.maxBytes = *value << 20;
  }
  int usageStatus = kExitUsage;
  const std::optional<TargetBlog> target = ReadTarget(targetWords, usageStatus);
  if (!target) return usageStatus;
  if (limits.maxEntries || limits.maxBytes) return ExportInParts(*target, limits);
  const ExportResult result = ExportForTarget(*target);
  if (result.outcome == ExportOutcome::Exported) WarnOfUnconverted(result.unconverted);
  return FinishWithMessage(result.outcome == ExportOutcome::Exported, result.message, result.failedPath, result.reason);
}
