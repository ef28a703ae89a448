// hakobinger-cli merge: the step 6 page's merge of the dropped pages into the merged file.
#include <iostream>
#include <span>
#include <string>

#include "archive_merge.h"
#include "archive_page_list.h"
#include "command_options.h"
#include "command_support.h"
#include "dropped_folders.h"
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

int RunMerge(const CommandWords& words) {
  const auto paths = ReadDroppedPaths(words);
  if (!paths) return kExitFailed;
  ArchivePageList list;
  list.AddDroppedPaths(PathsWithFolderPages(*paths));
  const std::string base = words.Last("--base").value_or(std::string(SourceBaseUrl));
  const MergeResult result = MergeArchivePages(list, base);
  PrintPageFindings(result.findings);
  return FinishWithMessage(result.outcome == MergeOutcome::Merged, result.message, result.failedPath, result.reason);
}
