// The template page: its controls, the prepared template, the copy, and edits that last.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <array>
#include <string>

#include "export_template.h"
#include "form3.h"
#include "gui_test_support.h"
#include "qt_text.h"

using namespace Qt::StringLiterals;

namespace {
using Form3Test = PagesTest;

QString Prepared() { return QString::fromStdString(PrepareTemplate(ExportTemplate)); }

QPlainTextEdit* Text1(QtPage& page) { return Find<QPlainTextEdit>(page, "Text1"); }

void Click(QtPage& page, const char* name) { QTest::mouseClick(Find<QPushButton>(page, name), Qt::LeftButton); }

// The full record of one press of the copy button. Vectors compare element by element, so the
// order counts: clear, set the text, then show the message. An extra call anywhere in the test
// fails the comparison too.
std::vector<RecordedCall> CopyCalls(const QString& text) {
  return {{"ClearClipboard", {}}, {"SetClipboardText", ToUtf8(text)}, {"ShowMessage", CopiedMessage()}};
}

// The places, texts and fonts are the expected layout's; here what it does not hold.
TEST_F(Form3Test, TheLabelIsLeftAlignedWithItsMiddleDotsAndIdeographicSpaces) {
  QtPage& page = Open(PageId::Form3);
  auto* label2 = Find<QLabel>(page, "Label2");
  EXPECT_TRUE(label2->alignment().testFlag(Qt::AlignLeft));
  // "・" is the katakana middle dot, the blanks ideographic spaces.
  EXPECT_EQ(label2->text().toUtf8(),
            QByteArray("\xE4\xB8\x8B\xE8\xA8\x98\xE3\x82\x92\xE3\x83\x9D\xE3\x83\x94\xE3\x83\xBC\xE3\x80\x80"
                       "\xE3\x83\xBB\xE3\x83\xBB\xE3\x83\xBB\xE3\x80\x80\xE3\x81\x84\xE3\x82\x84\xE3\x80\x81"
                       "\xE3\x82\xB3\xE3\x83\x94\xE3\x83\xBC\xE3\x80\x82"));
}

TEST_F(Form3Test, CopyButtonIsDrawnOverItsLabel) {
  QtPage& page = Open(PageId::Form3);
  const QObjectList& children = page.children();
  // Qt paints sibling widgets in the order of their parent's child list, later ones on top, so a
  // higher index means that the button covers the label.
  EXPECT_GT(children.indexOf(Find<QPushButton>(page, "Command3")), children.indexOf(Find<QLabel>(page, "Label2")));
  // The order matters only where the two overlap, so the overlap is checked as well.
  EXPECT_TRUE(Find<QPushButton>(page, "Command3")->geometry().intersects(Find<QLabel>(page, "Label2")->geometry()));
}

TEST_F(Form3Test, TextBoxIsEditableUnwrappedWithBothScrollBars) {
  QPlainTextEdit* text1 = Text1(Open(PageId::Form3));
  EXPECT_FALSE(text1->isReadOnly());
  EXPECT_EQ(text1->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(text1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(text1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  // Tab moves on to the next control instead of putting a tab character into the text.
  EXPECT_TRUE(text1->tabChangesFocus());
}

TEST_F(Form3Test, SelectionStaysHighlightedWithoutTheFocus) {
  const QPalette palette = Text1(Open(PageId::Form3))->palette();
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
    // A text edit paints its selection with the Inactive colours once it loses the focus, so equal
    // colours in both groups keep the highlight unchanged.
    EXPECT_EQ(palette.color(QPalette::Inactive, role), palette.color(QPalette::Active, role));
  }
}

TEST_F(Form3Test, BoxIsMadeHoldingTheTemplateWithItsPlaceholders) {
  // A window made from the table, before the load that the first show runs.
  const QtPage page(PageId::Form3);
  // The page is constructed directly instead of through Open, so the box still holds the raw
  // template.
  EXPECT_EQ(page.Text("Text1"), std::string(ExportTemplate));
  // Each placeholder is the single character U+0001. There are two here, and none may be left in
  // the copied text after the preparation.
  EXPECT_EQ(ToQString(page.Text("Text1")).count(QChar(1)), 2);
}

TEST_F(Form3Test, CopyRightAfterTheFirstShowGivesThePreparedTemplate) {
  QtPage& page = Open(PageId::Form3);
  Click(page, "Command3");
  // A fatal check, because at(1) below relies on the clipboard call being the second of the three.
  ASSERT_EQ(platform_.Calls(), CopyCalls(Prepared()));
  const QString copied = ToQString(platform_.Calls().at(1).argument);
  // The size counts UTF-16 units, and each CR LF counts as two.
  EXPECT_EQ(copied.size(), 711);
  EXPECT_TRUE(copied.endsWith(u"\r\n"_s));
  EXPECT_FALSE(copied.contains(QChar(1)));
  const QStringList lines = copied.split(u"\r\n"_s);
  ASSERT_EQ(lines.size(), 34);  // 33 lines and the empty rest after the last CR LF
  // Indices start at 0, so these are the 17th and 23rd lines. Each holds one blank and must not be
  // trimmed to an empty line.
  EXPECT_EQ(lines.at(16), u" "_s);
  EXPECT_EQ(lines.at(22), u" "_s);
  // Every CR LF contains one LF, so the two counts are equal only if no LF stands alone.
  EXPECT_EQ(copied.count(u'\n'), copied.count(u"\r\n"_s)) << "an LF without its CR";
}

// CopyCalls takes the message from CopiedMessage itself and so cannot notice a changed wording.
// This byte comparison pins it.
TEST_F(Form3Test, CopiedMessageIsTheCarPoppyJoke) {
  Open(PageId::Form3);
  EXPECT_EQ(QByteArray::fromStdString(CopiedMessage()),
            QByteArray("\xE8\xBB\x8A\xE3\x81\xAB\xE3\x83\x9D\xE3\x83\x94\xE3\x83\xBC\xE3\x83\xBB\xE3\x83\xBB"
                       "\xE3\x83\xBB\xE3\x81\x84\xE3\x82\x84\xE3\x80\x81\r\n"
                       "\xE3\x82\xAF\xE3\x83\xAA\xE3\x83\x83\xE3\x83\x97\xE3\x83\x9C\xE3\x83\xBC\xE3\x83\x89"
                       "\xE3\x81\xAB\xE3\x82\xB3\xE3\x83\x94\xE3\x83\xBC\xE3\x81\x97\xE3\x81\xBE\xE3\x81\x97"
                       "\xE3\x81\x9F\xE3\x82\x88\xE3\x80\x82"));
}

// The copy takes the whole text, not the selection, and leaves the box as it was.
TEST_F(Form3Test, CopyTakesTheWholeTextAndChangesNothingTwice) {
  QtPage& page = Open(PageId::Form3);
  QPlainTextEdit* text1 = Text1(page);
  QTextCursor cursor = text1->textCursor();
  cursor.setPosition(7);
  // KeepAnchor leaves the anchor at 7 while the position moves to 30, which selects 23 characters.
  // A copy of the selection alone would therefore differ from the expected text.
  cursor.setPosition(30, QTextCursor::KeepAnchor);
  text1->setTextCursor(cursor);
  Click(page, "Command3");
  Click(page, "Command3");
  std::vector<RecordedCall> twice = CopyCalls(Prepared());
  // A separate copy is needed because a vector's insert must not be given iterators into that same
  // vector.
  const std::vector<RecordedCall> once = twice;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(platform_.Calls(), twice);
  EXPECT_EQ(text1->textCursor().anchor(), 7);
  EXPECT_EQ(text1->textCursor().position(), 30);
  EXPECT_EQ(ToQString(page.Text("Text1")), Prepared());
}

TEST_F(Form3Test, EditsAreCopiedWithWindowsLineEnds) {
  QtPage& page = Open(PageId::Form3);
  QPlainTextEdit* text1 = Text1(page);
  // With everything selected, the first typed character replaces the whole template.
  text1->selectAll();
  QTest::keyClicks(text1, u"TITLE: x"_s);
  QTest::keyClick(text1, Qt::Key_Return);
  // Japanese text arrives as key events that carry it, as an input method commits it.
  for (const QChar c : u"ブログ"_s) QTest::sendKeyEvent(QTest::Click, text1, Qt::Key_unknown, QString(c), Qt::NoModifier);
  Click(page, "Command3");
  // The Return key only starts a new line in the box. The CR LF expected here has to come from
  // reading the text out.
  EXPECT_EQ(platform_.Calls(), CopyCalls(u"TITLE: x\r\nブログ"_s));
}

// With no text the clipboard call is still expected, carrying an empty argument, between the
// clearing and the message.
TEST_F(Form3Test, AnEmptiedBoxStillCopiesAndShowsTheMessage) {
  QtPage& page = Open(PageId::Form3);
  Text1(page)->clear();
  Click(page, "Command3");
  EXPECT_EQ(platform_.Calls(), CopyCalls(QString()));
}

// Leaving and coming back keeps the edit; the preparation does not run again, so a pasted U+0001 stays.
TEST_F(Form3Test, EditsLastAcrossVisitsAndTheLoadStepRanOnce) {
  QtPage& menu = Open(PageId::Form1);
  Click(menu, "Command2");
  // ExistingPage is used rather than Open, so that it is the click on the menu that makes the page
  // and not the test.
  QtPage& page = *ExistingPage(PageId::Form3);
  QPlainTextEdit* text1 = Text1(page);
  text1->moveCursor(QTextCursor::End);
  // The control character is inserted directly, as it is not something to type with a key click.
  text1->insertPlainText(u"\x01"_s);
  QTest::keyClicks(text1, u"end"_s);
  const QString edited = Prepared() + u"\x01"_s + u"end"_s;

  // The page is left and reached again by two routes, first through the menu and Form2, then
  // through Form4 and the menu.
  Click(page, "Command2");
  Click(menu, "Command1");
  Click(*ExistingPage(PageId::Form2), "Command1");
  // The same address shows that the page was kept. A newly made page could be just as visible but
  // would have lost the edit.
  ASSERT_EQ(ExistingPage(PageId::Form3), &page);
  EXPECT_TRUE(page.isVisible());
  Click(page, "Command1");
  Click(*ExistingPage(PageId::Form4), "Command2");
  Click(menu, "Command2");
  ASSERT_EQ(ExistingPage(PageId::Form3), &page);

  Click(page, "Command3");
  // One copy is the whole record, so none of the page changes before it made a platform call.
  EXPECT_EQ(platform_.Calls(), CopyCalls(edited));
}
}  // namespace
