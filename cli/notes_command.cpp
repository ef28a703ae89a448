// hakobinger-cli notes: the final page's import notes of one destination.
#include "command_options.h"
#include "command_support.h"
#include "import_notes.h"

int RunNotes(const CommandWords& words) {
  int usageStatus = kExitUsage;
  const std::optional<TargetBlog> target = ReadTarget(words.operands, usageStatus);
  if (!target) return usageStatus;
  return FinishWithMessage(true, ComposeImportNotes(*target));
}
