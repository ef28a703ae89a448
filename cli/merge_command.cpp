// hakobinger-cli merge: the step 6 page's merge of the dropped pages into the merged file.
#include <span>
#include <string>
#include <string_view>

#include "archive_merge.h"
#include "archive_page_list.h"
#include "command_support.h"
#include "dropped_folders.h"
#include "dropped_paths.h"
#include "settings.h"

int RunMerge(const Args& args) {
  int status = kExitOk;
  const auto command = ReadDroppedPathsCommand(args, /*allowBase=*/true, status);
  if (!command) return status;
  ArchivePageList list;
  list.AddDroppedPaths(PathsWithFolderPages(command->paths));
  const MergeResult result = MergeArchivePages(list, command->base ? std::string_view(*command->base) : SourceBaseUrl);
  return FinishWithMessage(result.outcome == MergeOutcome::Merged, result.message, result.failedPath, result.reason);
}
