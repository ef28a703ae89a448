// hakobinger-cli merge: the step 6 page's merge of the dropped pages into the merged file.
#include <iostream>
#include <span>
#include <string>
#include <string_view>

#include "archive_merge.h"
#include "archive_page_list.h"
#include "command_support.h"
#include "dropped_paths.h"
#include "settings.h"

namespace {

// Each page that no importer takes as it is, then their count; the merge goes on all the same.
void PrintPageFindings(const std::vector<PageFinding>& findings) {
  if (findings.empty()) return;
  for (const PageFinding& finding : findings) {
    const PageFindingText text = DescribePageFinding(finding);
    std::cerr << "hakobinger-cli: 警告 / warning: " << finding.path << "\n    " << text.japanese << "\n    " << text.english
              << "\n";
  }
  const PageFindingText count = DescribePageFindingCount(findings.size());
  std::cerr << "hakobinger-cli: " << count.japanese << " / " << count.english << "\n";
}

}  // namespace

int RunMerge(const Args& args) {
  int status = kExitOk;
  const auto command = ReadDroppedPathsCommand(args, /*allowBase=*/true, status);
  if (!command) return status;
  ArchivePageList list;
  list.AddDroppedPaths(std::span<const std::string>(command->paths));
  const MergeResult result = MergeArchivePages(list, command->base ? std::string_view(*command->base) : SourceBaseUrl);
  PrintPageFindings(result.findings);
  return FinishWithMessage(result.outcome == MergeOutcome::Merged, result.message, result.failedPath, result.reason);
}
