// The program's own export of a generated blog, whole and in parts, checked for each destination: no error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "archive_merge.h"
#include "archive_page_list.h"
#include "file_io.h"
#include "final_export.h"
#include "import_check.h"
#include "rendered_blog.h"
#include "scratch_directory.h"
#include "split_export.h"

namespace {

constexpr std::string_view kBase = "https://fanblogs.jp";

// 200 articles unless HAKOBINGER_GENERATED_ARTICLES says otherwise (a long run: 4000).
std::size_t ArticleCount() {
  const char* count = std::getenv("HAKOBINGER_GENERATED_ARTICLES");
  return count != nullptr && std::atoi(count) > 0 ? static_cast<std::size_t>(std::atoi(count)) : 200;
}

CheckResult CheckFor(const std::string& name, TargetBlog target) {
  CheckOptions options;
  options.targets = {target};
  options.sourceBaseUrl = kBase;
  return CheckImportFile(PathFromUtf8(name), options);
}

std::string Findings(const CheckResult& result) {
  std::string text;
  for (const Finding& finding : result.findings)
    if (TextOf(finding.kind).severity == Severity::Error)
      text += std::string(TextOf(finding.kind).code) + " line " + std::to_string(finding.line) + " " + finding.detail + "\n";
  return text;
}

// Pages with every kind of line ends in turn, bodies on one line longer than some importers read
// at once, comments and pings: every destination's export, whole and split, has no error, and
// the parts hold every entry, comment and ping once.
TEST(OwnExportCheck, AGeneratedBlogPassesForEveryDestinationWholeAndInParts) {
  ScratchDirectory scratch;
  const std::size_t count = ArticleCount();
  const std::vector<rendered::Article> articles = rendered::GeneratedArticles(count);
  std::uint64_t comments = 0, pings = 0;
  for (const rendered::Article& article : articles) comments += article.comments.size(), pings += article.pings.size();
  ArchivePageList list;
  list.AddDroppedPaths(rendered::SavePages(scratch.path(), articles, {std::begin(rendered::kEveryLineEnds),
                                                                       std::end(rendered::kEveryLineEnds)}));
  const MergeResult merged = MergeArchivePages(list, kBase);
  ASSERT_EQ(merged.outcome, MergeOutcome::Merged);
  EXPECT_TRUE(merged.findings.empty());

  const SplitLimits limits{count * 3 / 10 + 1, 8u << 20};
  for (const TargetBlogInfo& row : TargetBlogRows()) {
    SCOPED_TRACE(row.word);
    ASSERT_EQ(ExportForTarget(row.target).outcome, ExportOutcome::Exported);
    const CheckResult whole = CheckFor(std::string(ExportFileName), row.target);
    EXPECT_EQ(whole.errors, 0u) << Findings(whole);
    EXPECT_EQ(whole.summary.entries, count);
    EXPECT_EQ(whole.summary.comments, comments);
    EXPECT_EQ(whole.summary.pings, pings);
    EXPECT_GT(whole.counts[static_cast<std::size_t>(FindingKind::LongLine)], 0u) << "the blog has lines that long";

    const SplitExportResult split = ExportForTargetInParts(row.target, limits);
    ASSERT_EQ(split.outcome, ExportOutcome::Exported);
    EXPECT_GE(split.parts.size(), 3u);
    std::uint64_t entries = 0, partComments = 0, partPings = 0;
    for (const ExportPart& part : split.parts) {
      SCOPED_TRACE(part.name);
      const CheckResult checked = CheckFor(part.name, row.target);
      EXPECT_EQ(checked.errors, 0u) << Findings(checked);
      EXPECT_EQ(checked.summary.entries, part.entries);
      entries += checked.summary.entries;
      partComments += checked.summary.comments;
      partPings += checked.summary.pings;
    }
    EXPECT_EQ(entries, count);
    EXPECT_EQ(partComments, comments);
    EXPECT_EQ(partPings, pings);
  }
}

}  // namespace
