// The instruction pages of steps 1, 3, 4 and 5 (their places, texts and fonts are the expected
// layout's): the labels' colours and wrapping, the three buttons that reach the desktop, the locked
// address box and the two pictures.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <optional>
#include <span>

#include "gui_test_support.h"
#include "settings.h"

using namespace Qt::StringLiterals;

namespace {

// Compares the instruction pages with tables of their controls, then tests what a table cannot
// say: colours, wrapping, text fit, clicks and pictures. Positions and sizes are in twips, and
// ExpectControls converts them to pixels before comparing. The table-driven tests open each page
// of kPages in turn within one test, so a trace names the page that failed. AddressBoxTest opens
// its page in SetUp and keeps a pointer to the box, while the button test compares the platform's
// recorded calls with the exact calls expected.
QString Setting(std::string_view value) { return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())); }

struct PageCase {
  PageId id;
  const char* name;
};

const PageCase kPages[] = {
    {PageId::Form2, "Form2"},
    {PageId::Form4, "Form4"},
    {PageId::Form5, "Form5"},
    {PageId::Form6, "Form6"},
};

// Both rgb() and qRgb() give a fully opaque value, so the results can be compared directly.
QRgb TextColor(const QLabel& label) { return label.palette().color(QPalette::WindowText).rgb(); }

class InstructionPagesTest : public PagesTest {};

TEST_F(InstructionPagesTest, LabelsAreColouredAlignedAndWrappedAsTheirKind) {
  for (const PageCase& page : kPages) {
    SCOPED_TRACE(page.name);
    QtPage& form = Open(page.id);
    for (const ListedControl& row : ExpectedControls(page.name)) {
      auto* label = qobject_cast<QLabel*>(form.findChild<QWidget*>(QString::fromStdString(row.name)));
      if (label == nullptr || label->objectName() == u"Image1"_s) continue;
      SCOPED_TRACE(row.name);
      const bool title = label->objectName() == u"Label1"_s;
      const bool warning = page.id == PageId::Form2 && label->objectName() == u"Label10"_s;
      const bool centred = title || (page.id == PageId::Form6 && label->objectName() == u"Label5"_s);
      const QRgb expectedColor = title ? qRgb(128, 128, 255) : warning ? qRgb(255, 0, 0) : form.palette().color(QPalette::WindowText).rgb();
      EXPECT_EQ(TextColor(*label), expectedColor);
      EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, centred ? Qt::AlignHCenter : Qt::AlignLeft);
      EXPECT_EQ(label->textFormat(), Qt::PlainText);
      // Only labels with room for a second line wrap; a one-line label would lose its wrapped tail.
      EXPECT_EQ(label->wordWrap(), row.rect.height >= 495);
    }
  }
}

// Nothing of a label's text may fall outside its box: not a wrapped line below it, not the end of a
// one-line text beyond its right edge.
TEST_F(InstructionPagesTest, EveryLabelTextFitsItsBox) {
  for (const PageCase& page : kPages) {
    SCOPED_TRACE(page.name);
    QtPage& form = Open(page.id);
    for (QLabel* label : form.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      if (label->objectName() == u"Image1"_s) continue;
      SCOPED_TRACE(label->objectName().toStdString());
      const QFontMetrics metrics(label->font());
      if (label->wordWrap()) {
        // heightForWidth gives the height that the wrapped text needs at the label's present
        // width, so a line too many makes it exceed the box.
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << label->text().toStdString();
      } else {
        EXPECT_LE(metrics.height(), label->height());
        // The ink, not the advance: the last glyph's blank side may stand past the edge.
        EXPECT_LT(metrics.tightBoundingRect(label->text()).right(), label->width()) << label->text().toStdString();
      }
    }
  }
}

// With the build's default address the two lines read, byte for byte, as they always have.
TEST_F(InstructionPagesTest, StepFiveShowsTheDefaultServiceWordForWord) {
  if (SourceBaseUrl != "https://fanblogs.jp") GTEST_SKIP() << "built for another source service";
  QtPage& form = Open(PageId::Form6);
  // The lines are spelled out here instead of built from the settings, so a mistake made alike in
  // the page and in this file's constants still shows.
  EXPECT_EQ(Find<QLabel>(form, "Label3")->text(), u"例）https://fanblogs.jp/hakobinger/　個別ID:hakobinger"_s);
  EXPECT_EQ(Find<QLabel>(form, "Label7")->text(), u"fanblogs.jp → 個別ID → archive に移動する。"_s);
}

// Action buttons stand on the rows of their labels; a click anywhere on them must reach them.
TEST_F(InstructionPagesTest, ActionButtonsAreDrawnOverTheirLabels) {
  const struct {
    PageId page;
    const char* button;
  } cases[] = {{PageId::Form2, "Command4"}, {PageId::Form2, "Command3"}, {PageId::Form4, "Command1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    QtPage& form = Open(c.page);
    QPushButton* button = Find<QPushButton>(form, c.button);
    ASSERT_NE(button, nullptr);
    // childAt gives the topmost child at a point, so a label lying over the button would be
    // returned instead. Command4 of Form2 covers pixel rows 44 to 68 and Label7 rows 48 to 64, so
    // there the centre, at row 56, is the point where the two overlap.
    for (const QPoint corner : {button->geometry().topLeft(), button->geometry().center(),
                                button->geometry().bottomRight()}) {
      EXPECT_EQ(form.childAt(corner), button) << corner.x() << "," << corner.y();
    }
  }
}

TEST_F(InstructionPagesTest, ActionButtonsCallTheDesktopWithTheirExactArgumentsOnEveryClick) {
  const struct {
    PageId page;
    const char* button;
    RecordedCall expected;
    bool ownedByPage;
  } cases[] = {
      {PageId::Form2, "Command4", {"StartProgram", "Notepad", nullptr}, false},
      {PageId::Form2, "Command3", {"OpenDocument", std::string(SourceTopPageUrl), nullptr}, true},
      {PageId::Form4, "Command1", {"OpenDocument", std::string(DownloaderPageUrl), nullptr}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    QtPage& form = Open(c.page);
    RecordedCall expected = c.expected;
    // The page does not exist while the case table is built, so its address is filled into a copy
    // once Open has made it.
    if (c.ownedByPage) expected.owner = static_cast<QWidget*>(&form);
    QPushButton* button = Find<QPushButton>(form, c.button);
    ASSERT_NE(button, nullptr);
    const std::vector<QString> shown = VisiblePages();
    // Drops whatever opening this page or the case before it recorded, so the comparison below
    // sees the two clicks alone.
    platform_.Clear();
    // One press arrives as mouse events and the other through click(); both must lead to the same
    // call.
    QTest::mouseClick(button, Qt::LeftButton);
    button->click();
    // One call per click, no message, and the page stays where it is.
    EXPECT_EQ(platform_.Calls(), (std::vector<RecordedCall>{expected, expected}));
    EXPECT_EQ(VisiblePages(), shown);
    EXPECT_TRUE(form.isVisible());
  }
}

// Opens the step 3 page for each test and keeps its address box. The box belongs to the page, so
// the pointer is good only until TearDown lets the pages go.
class AddressBoxTest : public PagesTest {
 protected:
  void SetUp() override {
    // Must run first: it destroys existing pages and installs the platform, so a page opened
    // earlier would be lost.
    PagesTest::SetUp();
    QtPage& form = Open(PageId::Form4);
    box_ = Find<QPlainTextEdit>(form, "Text1");
    // A fatal failure in SetUp keeps the test body from running, which is why the tests use box_
    // without checking it.
    ASSERT_NE(box_, nullptr);
  }

  QString AddressLine() const { return u"URL："_s + Setting(DownloaderPageUrl); }

  QPlainTextEdit* box_ = nullptr;
};

TEST_F(AddressBoxTest, HoldsTheAddressLineFollowedByALineEnd) {
  // The box keeps lines, not terminators: the line end shows as an empty second line.
  ASSERT_EQ(box_->document()->blockCount(), 2);
  EXPECT_EQ(box_->document()->firstBlock().text(), AddressLine());
  EXPECT_EQ(box_->document()->lastBlock().text(), QString());
  // toPlainText joins blocks with a newline, so the empty second block accounts for the one at the
  // end.
  EXPECT_EQ(box_->toPlainText(), AddressLine() + u"\n"_s);
}

TEST_F(AddressBoxTest, IsOneLineHighWithNoScrollBars) {
  EXPECT_EQ(box_->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(box_->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(box_->lineWrapMode(), QPlainTextEdit::NoWrap);
  // The address line is wholly inside the visible area.
  const QRectF line = box_->document()->documentLayout()->blockBoundingRect(box_->document()->firstBlock());
  // Counts the document's margin below the line and allows one pixel of slack for rounding. The
  // box itself is 270 twips high, 18 pixels.
  EXPECT_LE(line.bottom() + box_->document()->documentMargin(), box_->viewport()->height() + 1.0);
}

TEST_F(AddressBoxTest, RejectsTypingPastingAndDeleting) {
  // With an empty clipboard the paste below would change nothing even in an editable box.
  QApplication::clipboard()->setText(u"pasted"_s);
  box_->setFocus();
  QTest::keyClicks(box_, u"abc"_s);
  QTest::keyClick(box_, Qt::Key_Backspace);
  QTest::keyClick(box_, Qt::Key_Delete);
  QTest::keyClick(box_, Qt::Key_Return);
  QTest::keyClick(box_, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(box_, Qt::Key_X, Qt::ControlModifier);
  EXPECT_TRUE(box_->isReadOnly());
  EXPECT_EQ(box_->toPlainText(), AddressLine() + u"\n"_s);
}

TEST_F(AddressBoxTest, LetsTheUserSelectAndCopyTheAddress) {
  // Cleared so that text left by an earlier test cannot pass for a copy made here.
  QApplication::clipboard()->clear();
  box_->setFocus();
  QTest::keyClick(box_, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box_, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), AddressLine() + u"\n"_s);

  // A selection made with the mouse copies too.
  QApplication::clipboard()->clear();
  QTextCursor cursor = box_->textCursor();
  cursor.movePosition(QTextCursor::Start);
  // EndOfBlock stops before the block separator, so this copy lacks the newline that selecting
  // everything includes.
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  // textCursor() returns a copy; the selection reaches the box only when the cursor is set back.
  box_->setTextCursor(cursor);
  box_->copy();
  EXPECT_EQ(QApplication::clipboard()->text(), AddressLine());
}

TEST_F(InstructionPagesTest, StepFourShowsItsPictureAtItsOwnSize) {
  QtPage& form = Open(PageId::Form5);
  QLabel* picture = Find<QLabel>(form, "Image1");
  ASSERT_NE(picture, nullptr);
  ASSERT_FALSE(picture->pixmap().isNull());
  EXPECT_EQ(picture->pixmap().size(), QSize(323, 240));
  EXPECT_FALSE(picture->hasScaledContents());
  // With scaling off, a smaller label would cut the picture and a larger one would leave a blank
  // edge, so the two sizes must agree.
  EXPECT_EQ(picture->size(), picture->pixmap().size());
}

TEST_F(InstructionPagesTest, StepFiveStretchesItsPictureToItsBox) {
  QtPage& form = Open(PageId::Form6);
  QLabel* picture = Find<QLabel>(form, "Image1");
  ASSERT_NE(picture, nullptr);
  ASSERT_FALSE(picture->pixmap().isNull());
  EXPECT_EQ(picture->pixmap().size(), QSize(427, 96));
  // The 427 by 96 picture is drawn into 317 by 88 pixels. Its width shrinks more than its height,
  // so the proportions are not kept.
  EXPECT_TRUE(picture->hasScaledContents());
  EXPECT_EQ(picture->size(), QSize(317, 88));
}

}  // namespace
