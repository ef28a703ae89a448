// The pages as every shell gets them: well-formed tables, and handlers that answer each event.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "archive_merge.h"
#include "archive_page_list.h"
#include "expected_messages.h"
#include "fake_pages.h"
#include "file_io.h"
#include "export_template.h"
#include "import_notes.h"
#include "page_findings.h"
#include "settings.h"
#include "scratch_directory.h"

namespace {

// Checks the page tables for what a shell needs to build windows, then drives the real forms
// through the fake shell, view and platform. The fixture makes its fakes current before any
// navigation, since GoToPage works on the current shell. Open then empties the shared log, so a
// test compares only the calls its own clicks, drops and keys cause. The merge and export tests
// work on real files in a scratch folder and read the longer details from the platform, because
// the log holds only the message text.
bool TakesFocus(ControlKind kind) {
  return kind == ControlKind::CommandButton || kind == ControlKind::TextBox || kind == ControlKind::ListBox ||
         kind == ControlKind::OptionButton;
}

// What a shell relies on when it builds a window from a table.
TEST(PageTablesTest, EveryTableIsWellFormed) {
  for (PageId id : kAllPages) {
    const PageTable& table = PageTableOf(id);
    SCOPED_TRACE(NameOf(id));
    EXPECT_EQ(table.name, NameOf(id));
    EXPECT_GT(table.widthTwips, 0);
    EXPECT_GT(table.heightTwips, 0);
    ASSERT_NE(table.Find("Label1"), nullptr);
    EXPECT_TRUE(table.Find("Label1")->Has(kCentred));

    // Keyed by name and index together, because the buttons of an option group share one name and
    // differ only in index.
    std::set<std::pair<std::string, int>> names;
    std::vector<int> tabIndexes;
    for (const Control& control : table.controls) {
      SCOPED_TRACE(std::string(control.name) + " " + std::to_string(control.index));
      EXPECT_TRUE(names.insert({std::string(control.name), control.index}).second) << "named twice";
      // Only option buttons carry an index of 0 or more; the others have a negative one, and the
      // tests pass -1 when they click a plain button.
      EXPECT_EQ(control.index >= 0, control.kind == ControlKind::OptionButton);
      // Labels, lines and pictures take no focus; every other control has its place in the order.
      EXPECT_EQ(control.tabIndex >= 0, TakesFocus(control.kind));
      if (control.tabIndex >= 0) tabIndexes.push_back(control.tabIndex);
      if (control.kind == ControlKind::Image) {
        EXPECT_FALSE(control.picture.empty());
      }
      if (control.kind == ControlKind::Line) {
        // A line is given by two points instead of a rectangle, so it is checked for having some
        // length rather than an area.
        EXPECT_NE(control.from, control.to);
      } else {
        EXPECT_GT(control.rect.width * control.rect.height, 0);
      }
    }
    // Once sorted, the indexes must read 0, 1, 2 and so on, which catches gaps and duplicates
    // alike: 0, 1, 1, 3 fails at the third place, where 2 is expected.
    std::sort(tabIndexes.begin(), tabIndexes.end());
    for (std::size_t i = 0; i < tabIndexes.size(); ++i) EXPECT_EQ(tabIndexes[i], static_cast<int>(i));
  }
}

TEST(PageTablesTest, AnOptionGroupRunsFromElementZeroWhichStartsTheGroup) {
  const std::vector<const Control*> group = PageTableOf(PageId::Form8).Group("Option1");
  ASSERT_EQ(group.size(), 4u);
  for (std::size_t i = 0; i < group.size(); ++i) {
    EXPECT_EQ(group[i]->index, static_cast<int>(i));
    // The flag belongs on element 0 alone; a second one inside the run would split the four
    // buttons into two groups.
    EXPECT_EQ(group[i]->Has(kGroup), i == 0);
  }
}

class PageFormsTest : public testing::Test {
 protected:
  void SetUp() override {
    SetCurrentShell(shell_);
    SetCurrentPlatform(platform_);
  }

  // Goes to the page, making it on the first visit, and forgets the calls that took. The form
  // stays owned by shell_.
  PageForm& Open(PageId id) {
    GoToPage(nullptr, id);
    log_.clear();
    return shell_.Form(id);
  }

  ScratchDirectory folder_;
  // Declared before the shell and the platform, which are constructed with a reference to it.
  CallLog log_;
  FakeShell shell_{log_};
  FakePlatform platform_{log_};
};

// A button whose click reaches no handler would be dead in every shell.
TEST_F(PageFormsTest, EveryButtonAnswersItsClick) {
  for (PageId id : kAllPages) {
    for (const Control& control : PageTableOf(id).controls) {
      if (control.kind != ControlKind::CommandButton) continue;
      SCOPED_TRACE(NameOf(id) + " " + std::string(control.name));
      // A new shell for each button gives it a newly made page, so no earlier click can have
      // changed the state it starts from.
      FakeShell shell(log_);
      SetCurrentShell(shell);
      GoToPage(nullptr, id);
      log_.clear();
      shell.Form(id).Click(control.name, -1);
      EXPECT_FALSE(log_.empty()) << "the click did nothing";
    }
  }
}

TEST_F(PageFormsTest, AFirstVisitMakesAndLoadsThePageLaterOnesOnlyShowIt) {
  PageForm& menu = Open(PageId::Form1);
  GoToPage(&menu, PageId::Form3);
  // The text is set between making and showing, so the page is already filled when it appears.
  EXPECT_EQ(log_, (CallLog{"Make Form3", "SetText Text1", "Show Form3 from Form1"}));
  EXPECT_EQ(shell_.View(PageId::Form3).Text("Text1"), PrepareTemplate(ExportTemplate));
  log_.clear();
  GoToPage(&shell_.Form(PageId::Form3), PageId::Form1);
  // Both pages exist by now, so neither is made again, and Text1 is not set a second time, which
  // would overwrite what the box holds.
  GoToPage(&menu, PageId::Form3);
  EXPECT_EQ(log_, (CallLog{"Show Form1 from Form3", "Show Form3 from Form1"}));
}

TEST_F(PageFormsTest, TheAddressButtonsOpenTheirAddressOwnedByThePage) {
  Open(PageId::Form2).Click("Command3", -1);
  // This Open empties the log, so the click on Form2 above leaves no trace in the expectation
  // below; Form2 is checked after it, on a page that already exists.
  Open(PageId::Form4).Click("Command1", -1);
  EXPECT_EQ(log_, (CallLog{"OpenDocument " + std::string(DownloaderPageUrl) + " owned"}));
  GoToPage(nullptr, PageId::Form2);
  log_.clear();
  shell_.Form(PageId::Form2).Click("Command3", -1);
  EXPECT_EQ(log_, (CallLog{"OpenDocument " + std::string(SourceTopPageUrl) + " owned"}));
}

// The button goes on for any drop that carries files; only the file-list format adds names, and a
// whole drop refreshes the list once.
TEST_F(PageFormsTest, DropsOnTheStep6List) {
  // One drop and what must follow from it: the exact calls, in order, and the names the list then
  // holds.
  struct Case {
    const char* what;
    int format;
    std::vector<std::string> files;
    CallLog calls;
    std::vector<std::string> listed;
  };
  // Gives the last case a folder that really exists but holds only an empty subfolder, so there is
  // no page to find in it.
  std::filesystem::create_directories(folder_.path() / "no-pages" / "sub");
  const std::vector<Case> cases = {
      {"a file list", DropData::FileListFormat, {"/a/archive/3/0", "/a/archive/1/0", "/a/archive/2/0"},
       {"SetEnabled Command1 1", "RefreshList List1"}, {"1/0", "2/0", "3/0"}},
      {"files in another format", 1, {"/a/archive/3/0"}, {"SetEnabled Command1 1"}, {}},
      {"an empty file list", DropData::FileListFormat, {}, {}, {}},
      // The button goes on as for any drop of files; nothing is listed, and nothing is said.
      {"a folder without pages", DropData::FileListFormat, {(folder_.path() / "no-pages").string()},
       {"SetEnabled Command1 1"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeShell shell(log_);
    SetCurrentShell(shell);
    GoToPage(nullptr, PageId::Form7);
    log_.clear();
    PageForm& form = shell.Form(PageId::Form7);
    form.DragDrop("List1", FakeDrop(c.format, c.files));
    EXPECT_EQ(log_, c.calls);
    const ArchivePageList* list = form.ListOf("List1");
    ASSERT_NE(list, nullptr);
    std::vector<std::string> listed;
    // The first case drops pages 3, 1, 2 and expects 1/0, 2/0, 3/0: the list shows its names
    // sorted, not in the order of the drop.
    for (std::size_t i = 0; i < list->Count(); ++i) listed.push_back(list->NameAt(i));
    EXPECT_EQ(listed, c.listed);
  }
}

// Delete takes out the selected names and shows the list anew; with none selected it does nothing.
TEST_F(PageFormsTest, DeleteOnTheStep6List) {
  PageForm& form = Open(PageId::Form7);
  form.DragDrop("List1", FakeDrop(DropData::FileListFormat, {"/a/archive/3/0", "/a/archive/1/0", "/b/archive/2/0"}));
  log_.clear();
  form.DeleteKey("List1");
  EXPECT_EQ(log_, CallLog{});
  // Rows count in the sorted list: 0 is page 1 and 2 is page 3, both from /a, so page 2 from /b is
  // the one left. In the order of the drop, the same rows would leave page 1.
  shell_.View(PageId::Form7).Select("List1", {0, 2});
  form.DeleteKey("List1");
  EXPECT_EQ(log_, CallLog{"RefreshList List1"});
  const ArchivePageList* list = form.ListOf("List1");
  ASSERT_EQ(list->Count(), 1u);
  EXPECT_EQ(list->PagePathAt(0), "/b/archive/2/0");
  // The drop folder must follow the page that remains, not the /a folder of the pages taken out.
  EXPECT_EQ(list->DropFolder(), "/b/archive/");
}

TEST_F(PageFormsTest, AFailedMergeKeepsItsMessageAndNamesTheFileInTheDetails) {
  std::filesystem::create_directories(folder_.path() / "archive" / "1");
  std::filesystem::create_directories(folder_.path() / "archive" / "2");
  WriteBytes(folder_.path() / "archive" / "1" / "0", "one\r\n");
  // The folder exists but its file does not, so the drop is accepted and the failure comes only
  // when the merge reads the page.
  const std::string missing = (folder_.path() / "archive" / "2" / "0").string();
  PageForm& form = Open(PageId::Form7);
  form.DragDrop("List1", FakeDrop(DropData::FileListFormat, {(folder_.path() / "archive" / "1" / "0").string(), missing}));
  log_.clear();
  form.Click("Command1", -1);
  // The hourglass is gone before the box appears.
  EXPECT_EQ(log_, (CallLog{"WaitCursor on", "WaitCursor off",
                           "ShowMessage " + std::string(expected_message::kMergeFailed)}));
  const std::string fileLine = "ファイル：" + missing + "\r\n理由：";
  // Only the start is compared exactly, because the reason after it can differ between systems;
  // the next check asks merely that some reason follows.
  EXPECT_EQ(platform_.LastDetails().substr(0, fileLine.size()), fileLine);
  EXPECT_GT(platform_.LastDetails().size(), fileLine.size());

  // The merge that works names the file it wrote in full, then the two pages that hold no entry.
  WriteBytes(missing, "two\r\n");
  // No new drop is needed: the list survives the failed merge, and the same click works once the
  // file is there.
  form.Click("Command1", -1);
  EXPECT_EQ(log_.back(), "ShowMessage " + std::string(expected_message::kMergeMerged));
  const std::string noEntry = DescribePageFinding({PageFindingKind::NoEntry, {}}).japanese;
  EXPECT_EQ(platform_.LastDetails(), "ファイル：" + PathToUtf8(folder_.path() / PathFromUtf8(MergedFileName)) +
                                         "\r\n\r\n警告：" + (folder_.path() / "archive" / "1" / "0").string() + "\r\n" +
                                         noEntry + "\r\n警告：" + missing + "\r\n" + noEntry + "\r\n警告 2 件");
}

// Many pages that no importer takes: the first twenty are named, the rest counted.
TEST_F(PageFormsTest, TheMergesDetailsNameTwentyPagesAndCountTheRest) {
  std::vector<std::string> paths;
  // Makes 25 pages, 10 to 34. Only the first has an entry, so 24 draw a warning: paths[1] to
  // paths[20] are named, and the other 4 are counted.
  for (int n = 10; n < 35; ++n) {
    const std::filesystem::path page = folder_.path() / "archive" / std::to_string(n) / "0";
    std::filesystem::create_directories(page.parent_path());
    WriteBytes(page, n == 10 ? "TITLE: t\r\nDATE: 04/01/2012 12:00:00\r\n--------\r\n" : "");
    paths.push_back(page.string());
  }
  PageForm& form = Open(PageId::Form7);
  form.DragDrop("List1", FakeDrop(DropData::FileListFormat, paths));
  form.Click("Command1", -1);
  EXPECT_EQ(log_.back(), "ShowMessage " + std::string(expected_message::kMergeMerged));
  const std::string details = platform_.LastDetails();
  std::size_t named = 0;
  // Counts the warning marks with the full-width colon. The closing total, "警告 24 件", has a space
  // in that place and is not counted.
  for (std::size_t at = 0; (at = details.find("警告：", at)) != std::string::npos; ++at) ++named;
  EXPECT_EQ(named, 20u);
  EXPECT_EQ(details.find(paths[0]), std::string::npos) << "the page with an entry is not named";
  EXPECT_NE(details.find("警告：" + paths[20] + "\r\n"), std::string::npos);
  EXPECT_EQ(details.find(paths[21]), std::string::npos);
  EXPECT_TRUE(details.ends_with("\r\n（ほかに 4 件）\r\n警告 24 件")) << details;
}

// The same files dropped twice merge twice, with one warning that names the first twenty and counts the rest.
TEST_F(PageFormsTest, TheMergesDetailsWarnOnceOfPagesMergedMoreThanOnce) {
  std::vector<std::string> paths;
  // Makes 22 pages. Two-digit folder names sort alike as text and as numbers, so paths is in the
  // order in which the details name them.
  for (int n = 10; n < 32; ++n) {
    const std::filesystem::path page = folder_.path() / "archive" / std::to_string(n) / "0";
    std::filesystem::create_directories(page.parent_path());
    WriteBytes(page, "TITLE: t\r\nDATE: 04/01/2012 12:00:00\r\n--------\r\n");
    paths.push_back(page.string());
  }
  PageForm& form = Open(PageId::Form7);
  form.DragDrop("List1", FakeDrop(DropData::FileListFormat, paths));
  form.Click("Command1", -1);
  EXPECT_EQ(platform_.LastDetails(), "ファイル：" + PathToUtf8(folder_.path() / PathFromUtf8(MergedFileName)))
      << "each page once: no warning";

  // Adds the same 22 pages to a list that still holds them from the first drop, so each is now
  // merged twice.
  form.DragDrop("List1", FakeDrop(DropData::FileListFormat, paths));
  form.Click("Command1", -1);
  EXPECT_EQ(log_.back(), "ShowMessage " + std::string(expected_message::kMergeMerged));
  std::string expected = "ファイル：" + PathToUtf8(folder_.path() / PathFromUtf8(MergedFileName)) + "\r\n\r\n警告：" +
                         DescribeMergedAgain(22).japanese + "\r\n";
  // Twenty of the 22 repeated pages are named and 2 counted, yet the total at the end is 1, since
  // all of them share one warning.
  for (int i = 0; i < 20; ++i) expected += paths[static_cast<std::size_t>(i)] + "\r\n";
  EXPECT_EQ(platform_.LastDetails(), expected + "（ほかに 2 件）\r\n警告 1 件");
}

TEST_F(PageFormsTest, TheFinalPageReadsTheGroupAtEachClick) {
  PageForm& form = Open(PageId::Form8);
  form.Click("Command4", -1);
  form.Click("Command3", -1);
  // With no button chosen the notes are those for 0, and the export shows its message only after
  // the wait cursor is off again.
  EXPECT_EQ(log_, (CallLog{"ShowMessage " + ComposeImportNotes(0), "WaitCursor on", "WaitCursor off",
                           "ShowMessage " + std::string(expected_message::kExportNoTarget)}));
  EXPECT_EQ(platform_.LastDetails(), "");

  // Changes the view without any event to the form, so the new answer below can only come from
  // reading the group at the click. Button 1 gives the notes for 2: the notes count from 1 and
  // keep 0 for no choice.
  shell_.View(PageId::Form8).Choose("Option1", 1);
  log_.clear();
  form.Click("Command4", -1);
  form.Click("Command3", -1);
  EXPECT_EQ(log_.front(), "ShowMessage " + ComposeImportNotes(2));
  // Chosen, but nothing merged yet: the details name the merged file that is not there.
  EXPECT_EQ(log_.back(), "ShowMessage " + std::string(expected_message::kExportNoMergedFile));
  EXPECT_NE(platform_.LastDetails().find(MergedFileName), std::string::npos) << platform_.LastDetails();
}

}  // namespace
