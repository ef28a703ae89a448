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
#include "written_file.h"

namespace {

// Each page that no importer takes as it is, the pages merged more than once, then the count of
// warnings; the merge goes on all the same.
void PrintWarnings(const MergeResult& result) {
  if (result.WarningCount() == 0) return;
  for (const PageFinding& finding : result.findings) {
    const PageFindingText text = DescribePageFinding(finding);
    std::cerr << "hakobinger-cli: 警告 / warning: " << finding.path << "\n    " << text.japanese << "\n    " << text.english
              << "\n";
  }
  if (!result.mergedAgain.empty()) {
    const PageFindingText text = DescribeMergedAgain(result.mergedAgain.size());
    std::cerr << "hakobinger-cli: 警告 / warning: " << text.japanese << "\n    " << text.english << "\n";
    for (const std::string& path : result.mergedAgain) std::cerr << "    " << path << "\n";
  }
  const PageFindingText count = DescribePageFindingCount(result.WarningCount());
  std::cerr << "hakobinger-cli: " << count.japanese << " / " << count.english << "\n";
}

}  // namespace

int RunMerge(const CommandWords& words) {
  // A command line that names nothing is a slip, unlike a folder or a paths file without pages.
  if (words.operands.empty() && !words.Has("--paths-from"))
    return UsageError("merge にはページ（名前が 0 のファイル）か、それを含むフォルダを書いてください",
                      "merge needs the pages (the files named 0) or a folder that holds them");
  const auto paths = ReadDroppedPaths(words);
  if (!paths) return kExitFailed;
  ArchivePageList list;
  list.AddDroppedPaths(PathsWithFolderPages(*paths));
  const std::string base = words.Last("--base").value_or(std::string(SourceBaseUrl));
  const MergeResult result = MergeArchivePages(list, base);
  PrintWarnings(result);
  if (result.outcome != MergeOutcome::Merged)
    return FinishWithMessage(false, result.message, result.failedPath, result.reason);
  PrintMessage(std::cout, result.message);
  // The merged file is in the local code page, every line ended by CR LF.
  PrintWrittenFile(result.writtenPath, result.entries, ExportCharset::ShiftJis, "\r\n");
  return FinishStandardOutput();
}
