// The step 6 page: its controls, drops on its list, the merge button and what survives leaving it.
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <functional>

#include "archive_page_list_model.h"
#include "drops.h"
#include "expected_texts.h"
#include "gui_test_support.h"

using namespace Qt::StringLiterals;

namespace {

// Drives the merge page with mouse, key and drop events, then checks what the list shows and what
// the recording platform was asked to do. A test reaches the page through the menu, feeds its list
// with file drops, and reads the result back twice: as row texts from the view's model, and as
// folders and full paths from the archive list behind that model. Message boxes are found by
// filtering the platform's call record, so an empty record proves that the page stayed silent.
// Tests that merge real files create a scratch directory before writing, since their inputs are
// written under relative names.
class MergePageTest : public PagesTest {
 protected:
  // The page is made by its first show, so the menu button has to be clicked before ExistingPage
  // can return it.
  QtPage& OpenStep6() {
    QtPage& menu = Open(PageId::Form1);
    QTest::mouseClick(Find<QPushButton>(menu, "Command6"), Qt::LeftButton);
    return *ExistingPage(PageId::Form7);
  }
  static QListView* List(QtPage& page) { return Find<QListView>(page, "List1"); }
  static QPushButton* MergeButton(QtPage& page) { return Find<QPushButton>(page, "Command1"); }
  // Names come out in row order, so one comparison with an expected list checks both the names and
  // their sorting.
  static QStringList Shown(QtPage& page) {
    QStringList names;
    QAbstractItemModel* model = List(page)->model();
    for (int row = 0; row < model->rowCount(); ++row) names.append(model->index(row, 0).data().toString());
    return names;
  }
  // The cast gives null for any other model class, so a proxy model placed between the view and
  // the archive list would break this helper.
  static const ArchivePageList& PageList(QtPage& page) {
    return qobject_cast<ArchivePageListModel*>(List(page)->model())->list();
  }
  // The drop goes to the viewport, the widget inside an item view that receives drag events. The
  // temporary from FileDrop lives until the end of the full expression, so its data outlasts the
  // whole drop.
  static DropReply DropFiles(QtPage& page, const QStringList& paths) {
    return DropOn(List(page)->viewport(), *FileDrop(paths));
  }
  // Keeps the order in which the messages were shown and leaves out the platform's other calls, so
  // comparing with a one-element list also proves there was no second message.
  std::vector<QString> Messages() const {
    std::vector<QString> texts;
    for (const RecordedCall& call : platform_.Calls()) {
      if (call.operation == "ShowMessage") texts.push_back(ToQString(call.argument));
    }
    return texts;
  }
};

// The places, texts and fonts are the expected layout's; the note of two lines wraps inside its label.
TEST_F(MergePageTest, TheNoteWrapsInsideItsLabel) {
  QtPage& page = OpenStep6();
  EXPECT_TRUE(Find<QLabel>(page, "Label4")->wordWrap());
}

TEST_F(MergePageTest, StartsEmptyWithTheMergeButtonOffAndTheListFocused) {
  QtPage& page = OpenStep6();
  EXPECT_EQ(List(page)->model()->rowCount(), 0);
  EXPECT_FALSE(MergeButton(page)->isEnabled());
  EXPECT_EQ(page.focusWidget(), List(page));
  // The disabled merge button is passed over until a drop turns it on.
  EXPECT_EQ(FocusOrder(page, "List1"), (std::vector<QString>{u"List1"_s, u"Command3"_s, u"Command2"_s}));
  // The test writes no such file: the path's text alone is enough to list it and to turn the
  // button on.
  DropFiles(page, {u"/blog/archive/1/0"_s});
  EXPECT_EQ(FocusOrder(page, "List1"),
            (std::vector<QString>{u"List1"_s, u"Command1"_s, u"Command3"_s, u"Command2"_s}));
}

TEST_F(MergePageTest, TwoDropsListEveryNameInListOrderUnderTheLastFolder) {
  QtPage& page = OpenStep6();
  const DropReply first = DropFiles(page, {u"/a/archive/3/0"_s, u"/a/archive/1/0"_s, u"/a/archive/5/0"_s});
  EXPECT_TRUE(first.enterAccepted);
  EXPECT_TRUE(first.dropAccepted);
  EXPECT_TRUE(MergeButton(page)->isEnabled());
  // Dropped as 3, 1, 5 and listed as 1, 3, 5: the list sorts by name and does not keep the order
  // of the drop.
  EXPECT_EQ(Shown(page), (QStringList{u"1/0"_s, u"3/0"_s, u"5/0"_s}));

  DropFiles(page, {u"/b/archive/4/0"_s, u"/c/archive/2/0"_s});
  // The second drop is merged into the sorted rows, not appended: 2/0 lands between 1/0 and 3/0,
  // and 4/0 between 3/0 and 5/0.
  EXPECT_EQ(Shown(page), (QStringList{u"1/0"_s, u"2/0"_s, u"3/0"_s, u"4/0"_s, u"5/0"_s}));
  // The folder is that of /c/archive/2/0, the last path given, with the listed name 2/0 cut off
  // and the closing slash kept.
  EXPECT_EQ(PageList(page).DropFolder(), "/c/archive/");
  EXPECT_TRUE(platform_.Calls().empty());
}

// A large blog stays quick only if the view hears of a whole drop once, not once per file.
TEST_F(MergePageTest, AWholeDropReachesTheViewAsOneChange) {
  QtPage& page = OpenStep6();
  QAbstractItemModel* model = List(page)->model();
  // Both spies are attached after the page is open and before the drop, so signals from building
  // the page are not counted.
  QSignalSpy resets(model, &QAbstractItemModel::modelReset);
  QSignalSpy inserts(model, &QAbstractItemModel::rowsInserted);
  DropFiles(page, {u"/a/archive/3/0"_s, u"/a/archive/1/0"_s, u"/a/archive/2/0"_s, u"/a/archive/4/0"_s});
  // The sum lets the model announce the drop either as one reset or as one insertion of rows.
  // Telling the view file by file would count 4 here.
  EXPECT_EQ(resets.count() + inserts.count(), 1);
  EXPECT_EQ(model->rowCount(), 4);
}

TEST_F(MergePageTest, TheSameFilesDroppedTwiceAreListedTwice) {
  QtPage& page = OpenStep6();
  const QStringList files = {u"/a/archive/2/0"_s, u"/a/archive/1/0"_s};
  DropFiles(page, files);
  DropFiles(page, files);
  // Duplicates are kept, and sorting puts equal names side by side instead of showing one drop
  // after the other.
  EXPECT_EQ(Shown(page), (QStringList{u"1/0"_s, u"1/0"_s, u"2/0"_s, u"2/0"_s}));
}

// The files must stay where they are, since the merge reads them later: a drop that the user
// makes a move (Shift) is taken as a copy, and a drag that can only move is refused.
TEST_F(MergePageTest, EveryDropIsACopyNeverAMove) {
  QtPage& page = OpenStep6();
  const DropReply shifted = DropOn(List(page)->viewport(), *FileDrop({u"/a/archive/1/0"_s}),
                                   Qt::CopyAction | Qt::MoveAction, Qt::ShiftModifier);
  EXPECT_TRUE(shifted.dropAccepted);
  // By drag and drop convention a source may delete its originals when the reported action is a
  // move, so the reply must say copy even though Shift asked for a move.
  EXPECT_EQ(shifted.action, Qt::CopyAction);
  EXPECT_EQ(Shown(page), QStringList{u"1/0"_s});

  // With only a move on offer there is no copy to fall back on, so the drag is already refused on
  // entering.
  const DropReply moveOnly = DropOn(List(page)->viewport(), *FileDrop({u"/a/archive/2/0"_s}), Qt::MoveAction);
  EXPECT_FALSE(moveOnly.enterAccepted);
  EXPECT_FALSE(moveOnly.dropAccepted);
  EXPECT_EQ(Shown(page), QStringList{u"1/0"_s});
}

TEST_F(MergePageTest, DropsThatCarryNoFileAddNothing) {
  // The text names the case in failure traces, and the function puts that case's payload into
  // fresh drop data.
  struct Case {
    const char* what;
    std::function<void(QMimeData&)> fill;
  };
  // The plain text is a path that would be listed if it came as a file, and the web link ends in
  // archive/1/0 too. Only the kind of payload can therefore keep them out.
  const std::array<Case, 3> cases = {{
      {"text", [](QMimeData& mime) { mime.setText(u"/a/archive/1/0"_s); }},
      {"a web link", [](QMimeData& mime) { mime.setUrls({QUrl(u"https://fanblogs.jp/blog/archive/1/0"_s)}); }},
      {"an image", [](QMimeData& mime) { mime.setData(u"image/png"_s, QByteArray("\x89PNG", 4)); }},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Pages outlive their hiding, so without this the 7/0 from the round before would still be
    // listed and the button already on.
    DestroyPages();
    QtPage& page = OpenStep6();
    QMimeData mime;
    c.fill(mime);
    DropOn(List(page)->viewport(), mime);
    EXPECT_EQ(List(page)->model()->rowCount(), 0);
    EXPECT_FALSE(MergeButton(page)->isEnabled());
    // Nor once the button is on: it stays on and the list stays as it was.
    DropFiles(page, {u"/a/archive/7/0"_s});
    DropOn(List(page)->viewport(), mime);
    EXPECT_EQ(Shown(page), QStringList{u"7/0"_s});
    EXPECT_TRUE(MergeButton(page)->isEnabled());
  }
}

TEST_F(MergePageTest, AFileDropWithWebLinksAddsOnlyTheFiles) {
  QtPage& page = OpenStep6();
  QMimeData mime;
  // The web link stands first, so a check of only the first address would wrongly reject the file
  // behind it.
  mime.setUrls({QUrl(u"https://fanblogs.jp/x"_s), QUrl::fromLocalFile(u"/a/archive/9/0"_s)});
  DropOn(List(page)->viewport(), mime);
  EXPECT_EQ(Shown(page), QStringList{u"9/0"_s});
}

TEST_F(MergePageTest, SelectingDoubleClickingAndTypingChangeNothing) {
  QtPage& page = OpenStep6();
  DropFiles(page, {u"/a/archive/2/0"_s, u"/a/archive/1/0"_s, u"/a/archive/3/0"_s});
  QListView* list = List(page);
  const QStringList before = Shown(page);
  // The rectangle is in viewport coordinates, which is why the clicks below are sent to the
  // viewport and not to the list.
  const QPoint second = list->visualRect(list->model()->index(1, 0)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second);
  for (Qt::Key key : {Qt::Key_F2, Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Down})
    QTest::keyClick(list, key);
  QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier);
  QTest::keyClicks(list, u"3/0"_s);
  QTest::keyClick(list, Qt::Key_X, Qt::ControlModifier);
  QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
  // An item view creates its editors as children of the viewport, so a line edit found there means
  // that a name became editable.
  EXPECT_EQ(list->viewport()->findChild<QLineEdit*>(), nullptr) << "an editor opened on a name";
  EXPECT_EQ(Shown(page), before);
  EXPECT_TRUE(platform_.Calls().empty());
}

// A downloaded folder dropped beside a file: the folder's pages at any depth, cut as dropped files are.
TEST_F(MergePageTest, ADroppedFolderListsEveryPageBelowIt) {
  ScratchDirectory scratch;
  for (const QString& page : {u"dl/archive/7/0"_s, u"dl/archive/128/0"_s, u"dl/archive/2024/05/3/0"_s})
    WriteFile(page, "TITLE: x\r\n--------\r\n");
  WriteFile(u"dl/archive/128/index.html"_s, "<html>");
  WriteFile(u"other/9/0"_s, "TITLE: y\r\n--------\r\n");
  WriteFile(u"nothing/index.html"_s, "<html>");

  QtPage& page = OpenStep6();
  DropFiles(page, {PathInCurrentDirectory(u"nothing"_s)});
  EXPECT_EQ(Shown(page), QStringList{}) << "a folder without pages adds nothing";
  EXPECT_TRUE(platform_.Calls().empty()) << "and says nothing";

  // One drop mixes a single file with a folder, and both end up in the same sorted list.
  DropFiles(page, {PathInCurrentDirectory(u"other/9/0"_s), PathInCurrentDirectory(u"dl/archive"_s)});
  // Names are compared as text, so 128/0 comes before 3/0. The page below 2024/05 is shown by its
  // last two parts only, and index.html is left out.
  EXPECT_EQ(Shown(page), (QStringList{u"128/0"_s, u"3/0"_s, u"7/0"_s, u"9/0"_s}));
  // Row 1 is shown as 3/0, yet its full path still holds 2024/05, which the merge needs to find
  // the file.
  EXPECT_EQ(PageList(page).PagePathAt(1), ToUtf8(PathInCurrentDirectory(u"dl/archive/2024/05/3/0"_s)));
  EXPECT_TRUE(platform_.Calls().empty());
  QTest::mouseClick(MergeButton(page), Qt::LeftButton);
  EXPECT_EQ(Messages(), std::vector<QString>{expected::kMerged});
}

// Delete takes the chosen names out; the others keep their order and folders, and the merge reads them.
TEST_F(MergePageTest, DeleteTakesTheSelectedNamesOut) {
  ScratchDirectory scratch;
  // Each page contains its own number, so the merged text tells which pages were read and in what
  // order.
  for (const QString& name : {u"1"_s, u"2"_s, u"3"_s, u"4"_s})
    WriteFile(u"archive/"_s + name + u"/0"_s, "page " + name.toUtf8() + "\r\n");
  QtPage& page = OpenStep6();
  QStringList files;
  for (const QString& name : {u"3"_s, u"1"_s, u"4"_s, u"2"_s}) files.append(PathInCurrentDirectory(u"archive/"_s + name + u"/0"_s));
  DropFiles(page, files);
  const std::string dropFolder = PageList(page).DropFolder();
  QListView* list = List(page);
  const auto rowAt = [list](int row) { return list->visualRect(list->model()->index(row, 0)).center(); };
  // The first click selects 1/0 in row 0, and the click with Ctrl adds 3/0 in row 2 without
  // dropping the first. Deleting both leaves 2/0 and 4/0.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowAt(0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, rowAt(2));
  QTest::keyClick(list, Qt::Key_Delete);
  EXPECT_EQ(Shown(page), (QStringList{u"2/0"_s, u"4/0"_s}));
  EXPECT_EQ(PageList(page).DropFolder(), dropFolder);
  QTest::keyClick(list, Qt::Key_Delete);  // nothing is selected any more
  EXPECT_EQ(Shown(page), (QStringList{u"2/0"_s, u"4/0"_s}));
  EXPECT_TRUE(platform_.Calls().empty());
  QTest::mouseClick(MergeButton(page), Qt::LeftButton);
  EXPECT_EQ(Messages(), std::vector<QString>{expected::kMerged});
  // Pages are joined in list order with nothing put between them, and the deleted pages 1 and 3
  // leave no trace.
  EXPECT_EQ(ReadFile(u"パイルダーオン.txt"_s), "page 2\r\npage 4\r\n");
}

TEST_F(MergePageTest, MergingShowsTheOutcomeAndLeavesThePageAsItWas) {
  ScratchDirectory scratch;
  WriteFile(u"archive/1/0"_s, "<img src=\"/a.gif\">\r\n");

  QtPage& page = OpenStep6();
  DropFiles(page, {PathInCurrentDirectory(u"archive/1/0"_s)});
  QTest::mouseClick(MergeButton(page), Qt::LeftButton);
  // The second merge runs with the first one's output already in place and must end with the same
  // message.
  QTest::mouseClick(MergeButton(page), Qt::LeftButton);
  EXPECT_EQ(Messages(), (std::vector<QString>{expected::kMerged, expected::kMerged}));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the wait cursor outlived the merge";
  EXPECT_TRUE(FileExists(kMergedFile));
  EXPECT_EQ(Shown(page), QStringList{u"1/0"_s});
  EXPECT_TRUE(MergeButton(page)->isEnabled());
  EXPECT_EQ(VisiblePages(), std::vector<QString>{u"Form7"_s});
}

TEST_F(MergePageTest, TheListAndTheButtonSurviveLeavingAndComingBack) {
  QtPage& page = OpenStep6();
  DropFiles(page, {u"/a/archive/2/0"_s, u"/a/archive/1/0"_s});
  QTest::mouseClick(Find<QPushButton>(page, "Command2"), Qt::LeftButton);
  EXPECT_EQ(VisiblePages(), std::vector<QString>{u"Form1"_s});
  QTest::mouseClick(Find<QPushButton>(*ExistingPage(PageId::Form1), "Command6"), Qt::LeftButton);
  // Leaving only hides the page. The assertion stops the test if a new instance was made, because
  // the checks below would then be reading the old one.
  ASSERT_EQ(ExistingPage(PageId::Form7), &page);
  EXPECT_EQ(Shown(page), (QStringList{u"1/0"_s, u"2/0"_s}));
  EXPECT_EQ(PageList(page).DropFolder(), "/a/archive/");
  EXPECT_TRUE(MergeButton(page)->isEnabled());
}

}  // namespace
