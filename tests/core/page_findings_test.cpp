// The merge's page findings as the user reads them: the line named, the count in both languages.
#include "page_findings.h"

#include <gtest/gtest.h>

#include "archive_merge.h"
#include "fault_support.h"
#include "file_io.h"
#include "scratch_directory.h"

namespace {

// The texts are compared whole, so any change of wording has to be made here too. The line number
// 1234 is shown with a thousands comma, and the path "/a/0" is not part of the text.
TEST(DescribePageFinding, NamesTheFirstLineWithBytesThatAreNoCharacter) {
  const PageFindingText text = DescribePageFinding({PageFindingKind::NotCp932, "/a/0", 1234});
  EXPECT_EQ(text.japanese, "Shift_JIS（コードページ932）の文字でないバイトがあります（1,234 行目から）。その文字は化けるか消えます。");
  EXPECT_EQ(text.english,
            "holds bytes that are no character of code page 932 (Shift_JIS), from line 1,234; those characters are garbled or lost.");
  // This kind concerns the whole page, so the finding is built without a line and its text names
  // none.
  EXPECT_EQ(DescribePageFinding({PageFindingKind::NoEntry, "/a/0"}).english,
            "holds no MT entry (no TITLE and DATE line, or no \"--------\" line); check the template swap of step 3.");
}

// English changes from "warning" to "warnings" after 1, while the Japanese counter stays the same.
TEST(DescribePageFinding, TheCountInBothLanguages) {
  EXPECT_EQ(DescribePageFindingCount(1).japanese, "警告 1 件");
  EXPECT_EQ(DescribePageFindingCount(1).english, "1 warning");
  EXPECT_EQ(DescribePageFindingCount(32767).japanese, "警告 32,767 件");
  EXPECT_EQ(DescribePageFindingCount(32767).english, "32,767 warnings");
}

// The download keeps a page by HoldsMtEntry; the merge warns by its own reading of the file. The
// two must agree, or a page the download took is one the merge warns about (or the other way).
TEST(HoldsMtEntry, AgreesWithTheMergesWarning) {
  const std::string_view pages[] = {
      "TITLE: a\r\nDATE: 01/02/2012 12:00:00\r\n-----\r\nBODY:\r\nx\r\n-----\r\n--------\r\n",
      "\r\nTITLE: a\r\nDATE: 01/02/2012 12:00:00\r\n--------\r\n",
      "\n\nTITLE: a\nDATE: d\n--------",
      "TITLE: a\rDATE: d\r--------\r",
      "TITLE: a\r\nDATE: d\r\n-------- \r\n",
      "TITLE: a\r\n--------\r\n",
      " TITLE: a\r\nDATE: d\r\n--------\r\n",
      "\xEF\xBB\xBFTITLE: a\r\nDATE: d\r\n--------\r\n",
      "<!DOCTYPE html>\n<html><body>TITLE: a DATE: d --------</body></html>\n",
      "",
  };
  ScratchDirectory dir;
  for (const std::string_view page : pages) {
    SCOPED_TRACE(std::string(page));
    WriteBytes("0", std::string(page));
    ArchivePageList list;
    list.AddDroppedPath(PathToUtf8(dir.path() / "0"));
    const MergeResult merged = MergeArchivePages(list, "https://fanblogs.jp");
    ASSERT_EQ(merged.outcome, MergeOutcome::Merged);
    bool warned = false;
    for (const PageFinding& finding : merged.findings) warned = warned || finding.kind == PageFindingKind::NoEntry;
    EXPECT_EQ(HoldsMtEntry(page), !warned);
  }
}

}  // namespace
