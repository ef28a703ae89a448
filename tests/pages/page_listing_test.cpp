// The page tables against the expected layout: the listing that hakobinger-page-places prints is the
// file checked in, and the rows read back from it are the tables' own.
#include <gtest/gtest.h>

#include <string>

#include "expected_layout.h"
#include "go_to_page.h"
#include "page_listing.h"
#include "page_table.h"

namespace {

TEST(PageListing, TheTablesGiveTheCheckedInLayout) {
  ASSERT_FALSE(ExpectedLayoutText().empty());
  EXPECT_EQ(PageListing(), ExpectedLayoutText())
      << "a page table changed; when that is meant, write the layout again: "
         "build/tools/hakobinger-page-places > tests/pages/page_layout.txt";
}

// What the shells' tests read from the file is every row of every table, in order, with the build's addresses.
TEST(PageListing, EveryRowReadsBackAsItsTableGivesIt) {
  for (const PageId id : kAllPages) {
    const PageTable& table = PageTableOf(id);
    const std::string name(table.name);
    SCOPED_TRACE(name);
    const ListedControl page = ExpectedPage(name);
    EXPECT_EQ(page.kind, "page");
    EXPECT_EQ(page.name, name);
    EXPECT_EQ(page.rect, (TwipsRect{0, 0, table.widthTwips, table.heightTwips}));
    EXPECT_EQ(page.text, name) << "the window title";

    const std::vector<ListedControl> rows = ExpectedControls(name);
    ASSERT_EQ(rows.size(), table.controls.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const Control& control = table.controls[i];
      const ListedControl& row = rows[i];
      SCOPED_TRACE(row.name + " " + std::to_string(row.index));
      EXPECT_EQ(row.name, control.name);
      EXPECT_EQ(row.index, control.index);
      EXPECT_EQ(row.font, control.font.value_or(kPageDefaultFont));
      if (control.kind == ControlKind::Line) {
        EXPECT_EQ(row.kind, "line");
        EXPECT_EQ((TwipsPoint{row.rect.left, row.rect.top}), control.from);
        EXPECT_EQ((TwipsPoint{row.rect.left + row.rect.width, row.rect.top + row.rect.height}), control.to);
      } else {
        EXPECT_EQ(row.rect, control.rect);
      }
      const bool captioned = control.kind == ControlKind::Label || control.kind == ControlKind::CommandButton ||
                             control.kind == ControlKind::OptionButton;
      EXPECT_EQ(row.text, captioned ? std::optional(control.caption) : std::nullopt);
    }
  }
}

TEST(PageListing, ALineThatIsNoRowReadsAsNoListing) {
  EXPECT_TRUE(ReadPageListing("Form1 Label1 -1 0 120\n").empty());
  EXPECT_EQ(ReadPageListing("Form1 Label1 -1 0 120 4800 375 label 15.75b ◆　a b　◆\r\n").at(0).text, "◆　a b　◆");
}

}  // namespace
