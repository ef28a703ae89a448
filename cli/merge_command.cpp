// hakobinger-cli merge: the step 6 page's merge of the dropped pages into the merged file.
#include <span>
#include <string>

#include "archive_merge.h"
#include "archive_page_list.h"
#include "command_options.h"
#include "command_support.h"
#include "dropped_paths.h"
#include "settings.h"

int RunMerge(const CommandWords& words) {
  const auto paths = ReadDroppedPaths(words);
  if (!paths) return kExitFailed;
  ArchivePageList list;
  list.AddDroppedPaths(std::span<const std::string>(*paths));
  const std::string base = words.Last("--base").value_or(std::string(SourceBaseUrl));
  const MergeResult result = MergeArchivePages(list, base);
  return FinishWithMessage(result.outcome == MergeOutcome::Merged, result.message, result.failedPath, result.reason);
}
