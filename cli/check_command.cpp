// hakobinger-cli check: what the destination will read of an import file, and what it will lose.
#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "check_report.h"
#include "command_support.h"
#include "file_io.h"
#include "final_export.h"
#include "import_check.h"
#include "settings.h"

int RunCheck(const Args& args) {
  std::optional<std::string> file;
  std::vector<TargetBlog> targets;
  bool targetGiven = false;  // "--target 0" checks no destination's limits
  bool json = false;
  CheckOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    auto [word, given] = SplitOptionWord(args[i]);
    const bool hasValue = i + 1 < args.size();
    if (word == "--json" && !given) {
      json = true;
    } else if (word == "--target" || word == "--encoding") {
      if (!given && !hasValue) return UsageError(word + " の後に値がありません", word + " needs a value");
      const std::string value = given ? *given : args[++i];
      if (word == "--target") {
        int usageStatus = kExitUsage;
        const std::optional<TargetBlog> target = ReadTarget({value}, usageStatus);
        if (!target) return usageStatus;
        targetGiven = true;
        if (*target != 0 && std::find(targets.begin(), targets.end(), *target) == targets.end()) targets.push_back(*target);
      } else if (value == "utf-8" || value == "UTF-8") {
        options.encoding = ImportEncoding::Utf8;
      } else if (value == "cp932" || value == "CP932" || value == "shift_jis" || value == "Shift_JIS") {
        options.encoding = ImportEncoding::Cp932;
      } else {
        return UsageError("知らない文字コードです: " + value + " (utf-8, cp932)", "unknown encoding: " + value + " (utf-8, cp932)");
      }
    } else if (word.starts_with("--") && args[i] != "--") {
      return UsageError("check には使えないオプションです: " + args[i], "check takes no option " + args[i]);
    } else if (!file) {
      file = word == "--" && hasValue ? args[++i] : word;
    } else {
      return UsageError("調べるファイルは一つだけです", "check takes one PATH");
    }
  }
  // With no destination given, the limits of every destination that has some.
  options.targets = targetGiven ? targets : DestinationsWithLimits();
  options.sourceBaseUrl = SourceBaseUrl;
  const std::string name = file.value_or(std::string(ExportFileName));
  const CheckResult result = CheckImportFile(PathFromUtf8(name), options);
  if (result.outcome == CheckOutcome::Unreadable) {
    std::cerr << "hakobinger-cli: ファイルを読めません / cannot read " << result.failedPath << ": " << result.reason << "\n";
    return kExitFailed;
  }
  std::cout << (json ? CheckReportJson(name, result, options.targets) : CheckReportText(name, result, options.targets));
  const int written = FinishStandardOutput();
  return written != kExitOk ? written : result.errors ? kExitFailed : kExitOk;
}
