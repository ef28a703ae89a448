// The main menu: its captions, focus, and the bonus message (its layout is the expected layout's).
#include <QPushButton>
#include <QTest>

#include "form1.h"
#include "gui_test_support.h"

using namespace Qt::StringLiterals;

namespace {
using Form1Test = PagesTest;

// The captions are compared as UTF-8 bytes, so a look-alike character, such as a full-size letter
// in place of a small one, fails the test.
TEST_F(Form1Test, CaptionsUseTheSmallKatakanaAndTheLongVowelMark) {
  QtPage& menu = Open(PageId::Form1);
  EXPECT_EQ(Find<QPushButton>(menu, "Command8")->text().toUtf8(),
            QByteArray("\xE7\xB5\x82\xE3\x82\x8F\xE3\x82\x8A\xE3\x83\xA3\xE3\x83\xBC"));
  EXPECT_EQ(Find<QPushButton>(menu, "Command1")->text().toUtf8(),
            QByteArray("\xE6\x89\x8B\xE9\xA0\x86\xEF\xBC\x91\xE3\x83\xA3\xE3\x83\xBC"));
}

// FocusOrder follows Qt's focus chain from Command1 and lists only enabled controls that Tab can
// reach, so a button that is disabled or skipped by Tab shows up here as a missing name.
TEST_F(Form1Test, FocusRunsByNumberAndStartsOnTheFirstStep) {
  QtPage& menu = Open(PageId::Form1);
  const std::vector<QString> expected = {u"Command1"_s, u"Command2"_s, u"Command3"_s, u"Command4"_s, u"Command5"_s,
                                         u"Command6"_s, u"Command7"_s, u"Command8"_s, u"Command9"_s};
  EXPECT_EQ(FocusOrder(menu, "Command1"), expected);
  // focusWidget() names the child that holds or would get the focus within this page, so the check
  // does not depend on the window being the active one.
  EXPECT_EQ(menu.focusWidget(), Find<QWidget>(menu, "Command1"));
}

TEST_F(Form1Test, BonusShowsTheSameMessageEveryTimeAndChangesNothing) {
  // ASCII "!" and blanks in the first sentence; full-width "？" and one ideographic space in the second.
  const QByteArray expected(
      "\xE5\xBC\x95\xE3\x81\xA3\xE8\xB6\x8A\xE3\x81\x97! \xE5\xBC\x95\xE3\x81\xA3\xE8\xB6\x8A\xE3\x81\x97! "
      "\xE3\x81\x95\xE3\x81\xA3\xE3\x81\x95\xE3\x81\xA8\xE5\xBC\x95\xE3\x81\xA3\xE8\xB6\x8A\xE3\x81\x97! "
      "\xE3\x81\x97\xE3\x81\xB0\xE3\x81\x8F\xE3\x81\x9E!!!"
      "\r\n\r\n"
      "\xE3\x81\x8A\xE3\x81\xBE\xE3\x81\x91\xEF\xBC\x9F\xE3\x80\x80\xE3\x81\x93\xE3\x82\x8C\xE3\x81\xA0\xE3\x81\x91"
      "\xE3\x82\x88\xE3\x80\x82\xE6\x96\x87\xE5\x8F\xA5\xE3\x81\x82\xE3\x82\x8B\xEF\xBC\x9F");
  QtPage& menu = Open(PageId::Form1);
  auto* bonus = Find<QPushButton>(menu, "Command7");
  QTest::mouseClick(bonus, Qt::LeftButton);
  // The second click shows that the first one left no state behind that alters the message.
  QTest::mouseClick(bonus, Qt::LeftButton);
  // Exactly two calls also means that nothing besides the messages was recorded. The assertion
  // must be fatal, since with an empty list the loop below would pass without checking anything.
  ASSERT_EQ(platform_.Calls().size(), 2u);
  for (const RecordedCall& call : platform_.Calls()) {
    EXPECT_EQ(call.operation, "ShowMessage");
    EXPECT_EQ(QByteArray::fromStdString(call.argument), expected);
  }
  EXPECT_EQ(VisiblePages(), std::vector<QString>{u"Form1"_s});
}
}  // namespace
