// hakobinger-cli check: what the destination will read of an import file, and what it will lose.
#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "check_report.h"
#include "command_options.h"
#include "command_support.h"
#include "file_io.h"
#include "final_export.h"
#include "import_check.h"
#include "settings.h"

// Turns the words of one check command into options, has CheckImportFile examine a single file,
// and prints the result as text or JSON. Operands, targets and the encoding are settled before the
// file is opened, so a usage mistake returns without reading it. An unreadable file ends with
// kExitFailed and its reason on standard error, with no report written.
int RunCheck(const CommandWords& words) {
  if (words.operands.size() > 1) return UsageError("調べるファイルは一つだけです", "check takes one PATH");
  CheckOptions options;
  std::vector<TargetBlog> targets;
  for (const std::string& value : words.All("--target")) {
    int usageStatus = kExitUsage;
    const std::optional<TargetBlog> target = ReadTarget({value}, usageStatus);
    if (!target) return usageStatus;
    // Target 0 is accepted but adds nothing, and a repeat is dropped: targets 4, 0, 4 leave only
    // 4, in the order first given.
    if (*target != 0 && std::find(targets.begin(), targets.end(), *target) == targets.end()) targets.push_back(*target);
  }
  if (const std::optional<std::string> value = words.Last("--encoding")) {
    // The comparison is exact, so a spelling such as "Utf-8" is refused as unknown.
    if (*value == "utf-8" || *value == "UTF-8") {
      options.encoding = ImportEncoding::Utf8;
    } else if (*value == "cp932" || *value == "CP932" || *value == "shift_jis" || *value == "Shift_JIS") {
      options.encoding = ImportEncoding::Cp932;
    } else {
      return UsageError("知らない文字コードです: " + *value + " (utf-8, cp932)", "unknown encoding: " + *value + " (utf-8, cp932)");
    }
  }
  // With no destination given, the limits of every destination that has some; "--target 0" checks none.
  options.targets = words.Has("--target") ? targets : DestinationsWithLimits();
  const std::string base = words.Last("--base").value_or(std::string(SourceBaseUrl));
  options.sourceBaseUrl = base;
  const std::string name = words.operands.empty() ? std::string(ExportFileName) : words.operands[0];
  const CheckResult result = CheckImportFile(PathFromUtf8(name), options);
  if (result.outcome == CheckOutcome::Unreadable) {
    std::cerr << "hakobinger-cli: ファイルを読めません / cannot read " << result.failedPath << ": " << result.reason << "\n";
    return kExitFailed;
  }
  const bool json = words.Has("--json");
  std::cout << (json ? CheckReportJson(name, result, options.targets) : CheckReportText(name, result, options.targets));
  const int written = FinishStandardOutput();
  // An output failure outranks the findings, since the report may be incomplete. Otherwise errors
  // give kExitFailed, while warnings alone still give kExitOk.
  return written != kExitOk ? written : result.errors ? kExitFailed : kExitOk;
}
