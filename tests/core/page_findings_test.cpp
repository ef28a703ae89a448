// The merge's page findings as the user reads them: the line named, the count in both languages.
#include "page_findings.h"

#include <gtest/gtest.h>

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

}  // namespace
