// The instruction pages of steps 1, 3, 4 and 5: every control as the pages' tables give it, the three
// buttons that reach the desktop, the locked address box and the two pictures.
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

constexpr FontSpec kTitle{15.75, true};
constexpr FontSpec kStep{9.75, false};
constexpr FontSpec kStepBold{9.75, true};
constexpr FontSpec kButton{12.0, true};

// Each rectangle is left, top, width and height, at 15 twips to the pixel: Command2's {120, 4920,
// 2000, 615} becomes 8, 328, 133, 41. Rows are looked up by name, so their order is not checked,
// but the number of rows must equal the number of the page's direct child widgets.
const ControlRow kForm2[] = {
    {"QLabel", "Label1", u"◆　手順１ャー　◆", {0, 120, 4800, 375}, kTitle},
    {"QPushButton", "Command4", u"メモ帳を開く", {1440, 660, 1395, 375}, std::nullopt},
    {"QLabel", "Label7", u"１．メモ帳を開く", {0, 720, 4800, 255}, kStep},
    {"QPushButton", "Command3", u"ファンブログへ", {3480, 1140, 1250, 375}, std::nullopt},
    {"QLabel", "Label2", u"２．ファンブログにログインして管理画面へ", {0, 1200, 4800, 255}, kStep},
    {"QLabel", "Label3", u"３．画面左のスタイルの編集をクリック", {0, 1680, 4800, 255}, kStep},
    {"QLabel", "Label4", u"４．画面左のフリースキンの中の１記事をクリック", {0, 2160, 4800, 255}, kStep},
    {"QLabel", "Label5", u"５．HTML(英字の羅列)が書いてある中にカーソルを移す", {0, 2640, 4800, 255}, kStep},
    {"QLabel", "Label6", u"６．Ctrl+A（全選択）、Ctrl+X（切り取り）をする", {0, 3120, 4800, 255}, kStep},
    {"QLabel", "Label8", u"７．メモ帳にカーソルを移して　Ctrl+V(貼り付け)", {0, 3600, 4800, 255}, kStep},
    {"QLabel", "Label9", u"８．メモ帳を分かる場所に保存", {0, 4080, 4800, 255}, kStep},
    {"QLabel", "Label10", u"※ちゃんと保存しないと復旧出来なくなるからね", {0, 4380, 4800, 255}, kStepBold},
    {"QPushButton", "Command2", u"戻る", {120, 4920, 2000, 615}, kButton},
    {"QPushButton", "Command1", u"手順２ャーへ", {2640, 4920, 2000, 615}, kButton},
};

// Text1 has a null text because its content depends on the configured address; AddressBoxTest
// checks it.
const ControlRow kForm4[] = {
    {"QLabel", "Label1", u"◆　手順３ャー　◆", {0, 120, 4800, 375}, kTitle},
    {"QLabel", "Label2", u"１．手順２ャーでコピーしたのをファンブログの１記事の空になったHTMLのところに貼り付け",
     {0, 720, 4695, 495}, kStep},
    {"QLabel", "Label7", u"引越し先のブログで名前を変える場合は、ファンブログのニックネームを変更してね。",
     {0, 1440, 4695, 495}, std::nullopt},
    {"QLabel", "Label3", u"２．今までの作業でミスがなければ、保存をクリック", {0, 2280, 4695, 255}, kStep},
    {"QPushButton", "Command1", u"サイトへ", {3000, 2820, 1335, 375}, std::nullopt},
    {"QLabel", "Label4", u"３．GetHTMLWをダウンロードする。", {0, 2880, 4695, 255}, kStep},
    {"QPlainTextEdit", "Text1", {}, {0, 3240, 4815, 270}, std::nullopt},
    {"QLabel", "Label5", u"４．ダウンロードしたファイルを解凍する。", {0, 3720, 4695, 255}, kStep},
    {"QLabel", "Label6", u"５．解凍したフォルダの中にあるGETHTMLW.exeを実行", {0, 4200, 4695, 255}, kStep},
    {"QPushButton", "Command2", u"戻る", {120, 4920, 2000, 615}, kButton},
    {"QPushButton", "Command3", u"手順４ャーへ", {2640, 4920, 2000, 615}, kButton},
};

// Image1's box of 4845 by 3600 twips is 323 by 240 pixels, exactly the size that
// StepFourShowsItsPictureAtItsOwnSize expects of the picture.
const ControlRow kForm5[] = {
    {"QLabel", "Label1", u"◆　手順４ャー　◆", {0, 120, 4800, 375}, kTitle},
    {"QLabel", "Image1", {}, {0, 540, 4845, 3600}, std::nullopt},
    {"QLabel", "Label6", u"１．左上の\"取得\"をクリック", {0, 4200, 4695, 255}, kStep},
    {"QLabel", "Label2", u"２．\"WebPage取得\"をクリック", {0, 4560, 4695, 255}, kStep},
    {"QPushButton", "Command2", u"戻る", {120, 4920, 2000, 615}, kButton},
    {"QPushButton", "Command3", u"手順５ャーへ", {2640, 4920, 2000, 615}, kButton},
};

// The example and folder lines of step 5 show the configured source service.
const QString kExampleLine = u"例）"_s + Setting(SourceTopPageUrl) + u"hakobinger/"_s + u"　個別ID:"_s + u"hakobinger"_s;
// The table below keeps only a QStringView of this string, so the string must be initialised
// before the table and live as long as it does. Both hold while it is a namespace-scope constant
// defined above kForm6.
const QString kFolderLine = Setting(SourceHost) + u" → 個別ID → archive に移動する。"_s;

const ControlRow kForm6[] = {
    {"QLabel", "Label1", u"◆　手順５ャー　◆", {0, 120, 4800, 375}, kTitle},
    {"QLabel", "Image1", {}, {0, 600, 4755, 1320}, std::nullopt},
    {"QLabel", "Label2", u"１．自分のブログのトップページのURLを貼り付ける。", {0, 2040, 4695, 255}, kStep},
    {"QLabel", "Label3", {}, {0, 2280, 4695, 495}, kStep},
    {"QLabel", "Label4", u"２．実行をクリック", {0, 2760, 4695, 255}, kStep},
    {"QLabel", "Label5", u"・・・校長先生の話以上に長いから、しばし待たれぃ・・・", {0, 3240, 4695, 255}, kStep},
    {"QLabel", "Label6", u"３．ダウンロードが終わったら、GETHTMLWのフォルダから", {0, 3720, 4695, 255}, kStep},
    {"QLabel", "Label7", kFolderLine, {0, 4020, 4695, 255}, kStep},
    {"QLabel", "Label8", u"４．フォルダの中を検索(Ctrl+F)して、0（ゼロ）を検索", {0, 4440, 4695, 255}, kStep},
    {"QPushButton", "Command2", u"戻る", {120, 4920, 2000, 615}, kButton},
    {"QPushButton", "Command3", u"手順６ャーへ", {2640, 4920, 2000, 615}, kButton},
};

// The name serves both as the failure trace and as the expected window title. The span only refers
// to its table, which must therefore be static.
struct PageCase {
  PageId id;
  const char* name;
  std::span<const ControlRow> controls;
};

// A page added here comes under all three tests that loop over this array.
const PageCase kPages[] = {
    {PageId::Form2, "Form2", kForm2},
    {PageId::Form4, "Form4", kForm4},
    {PageId::Form5, "Form5", kForm5},
    {PageId::Form6, "Form6", kForm6},
};

// Both rgb() and qRgb() give a fully opaque value, so the results can be compared directly.
QRgb TextColor(const QLabel& label) { return label.palette().color(QPalette::WindowText).rgb(); }

class InstructionPagesTest : public PagesTest {};

TEST_F(InstructionPagesTest, EveryControlStandsAsThePageTableGivesIt) {
  for (const PageCase& page : kPages) {
    SCOPED_TRACE(page.name);
    QtPage& form = Open(page.id);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8(page.name));
    EXPECT_EQ(form.size(), QSize(317, 384));
    ExpectControls(form, page.controls);
    // ExpectControls finds missing or wrong controls but not extra ones; the count closes that
    // gap.
    EXPECT_EQ(form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), page.controls.size())
        << "a control that the page does not have";
  }
}

TEST_F(InstructionPagesTest, LabelsAreColouredAlignedAndWrappedAsTheirKind) {
  for (const PageCase& page : kPages) {
    SCOPED_TRACE(page.name);
    QtPage& form = Open(page.id);
    for (const ControlRow& row : page.controls) {
      // The cast gives null for the push buttons and the address box, so rows that are not labels
      // are skipped. Image1 is a QLabel too, but it carries a picture, so it is passed over by
      // name.
      auto* label = qobject_cast<QLabel*>(form.findChild<QWidget*>(QString::fromUtf8(row.name)));
      if (label == nullptr || label->objectName() == u"Image1"_s) continue;
      SCOPED_TRACE(row.name);
      const bool title = label->objectName() == u"Label1"_s;
      const bool warning = page.id == PageId::Form2 && label->objectName() == u"Label10"_s;
      const bool centred = title || (page.id == PageId::Form6 && label->objectName() == u"Label5"_s);
      // The title colour goes first, then the red of the one warning line in Form2; every other
      // label must match the page's own text colour.
      const QRgb expectedColor = title ? qRgb(128, 128, 255) : warning ? qRgb(255, 0, 0) : form.palette().color(QPalette::WindowText).rgb();
      EXPECT_EQ(TextColor(*label), expectedColor);
      EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, centred ? Qt::AlignHCenter : Qt::AlignLeft);
      // QLabel's default format guesses from the content whether a text is markup; plain text
      // shows the characters as written.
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
