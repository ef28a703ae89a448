// Composes the step 6 page's details from the merge's result, in Japanese as the pages speak.
#include "merge_details.h"

#include "failure_details.h"
#include "number_text.h"

// Builds the text in a fixed order: the merged path or the failure reason, the page findings, the
// pages merged again, then the count of all warnings. Each list is capped on its own, and a result
// without warnings ends after the first part.
std::string MergeDetails(const MergeResult& result) {
  std::string details = result.outcome == MergeOutcome::Merged ? FileDetails(result.writtenPath)
                                                               : FailureDetails(result.failedPath, result.reason);
  if (result.WarningCount() == 0) return details;
  // The blank line only parts two blocks; after empty details it would stand at the top.
  if (!details.empty()) details += "\r\n\r\n";
  for (std::size_t i = 0; i < result.findings.size() && i < kPageFindingsListed; ++i) {
    const PageFinding& finding = result.findings[i];
    details += "警告：" + finding.path + "\r\n" + DescribePageFinding(finding).japanese + "\r\n";
  }
  // With 25 findings, 20 are listed and this line gives the other 5; at exactly 20 it stays out.
  if (result.findings.size() > kPageFindingsListed)
    details += "（ほかに " + Grouped(result.findings.size() - kPageFindingsListed) + " 件）\r\n";
  const std::vector<std::string>& again = result.mergedAgain;
  if (!again.empty()) {
    details += "警告：" + DescribeMergedAgain(again.size()).japanese + "\r\n";
    for (std::size_t i = 0; i < again.size() && i < kPageFindingsListed; ++i) details += again[i] + "\r\n";
    if (again.size() > kPageFindingsListed) details += "（ほかに " + Grouped(again.size() - kPageFindingsListed) + " 件）\r\n";
  }
  return details + DescribePageFindingCount(result.WarningCount()).japanese;
}
