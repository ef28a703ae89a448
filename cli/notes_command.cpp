// hakobinger-cli notes: the final page's import notes of one destination.
#include "command_support.h"
#include "import_notes.h"

int RunNotes(const Args& args) {
  int usageStatus = kExitUsage;
  const std::optional<TargetBlog> target = ReadTarget(args, usageStatus);
  if (!target) return usageStatus;
  return FinishWithMessage(true, ComposeImportNotes(*target));
}
