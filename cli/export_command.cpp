// hakobinger-cli export: the final page's export of the merged file for one destination.
#include "command_support.h"
#include "final_export.h"

int RunExport(const Args& args) {
  int usageStatus = kExitUsage;
  const std::optional<TargetBlog> target = ReadTarget(args, usageStatus);
  if (!target) return usageStatus;
  const ExportResult result = ExportForTarget(*target);
  return FinishWithMessage(result.outcome == ExportOutcome::Exported, result.message, result.failedPath, result.reason);
}
