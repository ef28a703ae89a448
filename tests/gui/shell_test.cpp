// The moves between pages, the shared page window, the exits and close requests.
#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <array>

#include "gui_test_support.h"
#include "page_form.h"
#include "page_line.h"
#include "qt_text.h"

using namespace Qt::StringLiterals;

namespace {
// Drives the wizard's pages with mouse clicks and close requests and compares the outcome with
// tables: kMoves for the buttons that change page, kFrames for the windows, and each page's own
// control table. Pages are opened through the fixture, found by object name and checked by which
// of them are visible. Calls to end the program reach the recording platform_, so they leave an
// entry to compare and the test can go on. References to pages are good only until DestroyPages.
struct Move {
  PageId from;
  const char* button;
  QStringView caption;
  PageId to;
};

// Every button that moves, with its caption and target.
constexpr std::array<Move, 20> kMoves = {{
    {PageId::Form1, "Command1", u"手順１ャー", PageId::Form2},
    {PageId::Form1, "Command2", u"手順２ャー", PageId::Form3},
    {PageId::Form1, "Command3", u"手順３ャー", PageId::Form4},
    {PageId::Form1, "Command4", u"手順４ャー", PageId::Form5},
    {PageId::Form1, "Command5", u"手順５ャー", PageId::Form6},
    {PageId::Form1, "Command6", u"手順６ャー", PageId::Form7},
    {PageId::Form1, "Command9", u"ハコビンガー", PageId::Form8},
    {PageId::Form2, "Command1", u"手順２ャーへ", PageId::Form3},
    {PageId::Form2, "Command2", u"戻る", PageId::Form1},
    {PageId::Form3, "Command1", u"手順３ャーへ", PageId::Form4},
    {PageId::Form3, "Command2", u"戻る", PageId::Form1},
    {PageId::Form4, "Command3", u"手順４ャーへ", PageId::Form5},
    {PageId::Form4, "Command2", u"戻る", PageId::Form1},
    {PageId::Form5, "Command3", u"手順５ャーへ", PageId::Form6},
    {PageId::Form5, "Command2", u"戻る", PageId::Form1},
    {PageId::Form6, "Command3", u"手順６ャーへ", PageId::Form7},
    {PageId::Form6, "Command2", u"戻る", PageId::Form1},
    {PageId::Form7, "Command3", u"ハコビンガーへ", PageId::Form8},
    {PageId::Form7, "Command2", u"戻る", PageId::Form1},
    {PageId::Form8, "Command2", u"戻る", PageId::Form1},
}};

// Builds the object name from the enum's number, so PageId::Form7 gives "Form7"; this relies on
// the enumerators counting from 1. The same string serves as the expected window title.
QString Name(PageId id) { return u"Form"_s + QString::number(static_cast<int>(id)); }

// Tests compare the whole recorded list with this, so a second EndProgram or any other platform
// call beside it fails them too.
std::vector<RecordedCall> EndOnly() { return {RecordedCall{"EndProgram", {}}}; }

using ShellTest = PagesTest;

TEST_F(ShellTest, StartShowsTheMainMenuAlone) {
  Open(PageId::Form1);
  EXPECT_EQ(VisiblePages(), std::vector<QString>{u"Form1"_s});
  for (PageId id : kAllPages) {
    if (id != PageId::Form1) {
      // Pages are made on their first show, so opening the menu must leave the other pages without
      // an instance.
      EXPECT_EQ(ExistingPage(id), nullptr) << "made before its first show: " << Name(id).toStdString();
    }
  }
}

// Each move from a fresh run: the target is made on the way and is the one page left visible.
TEST_F(ShellTest, EveryNavigationButtonHidesItsPageAndShowsItsTarget) {
  for (const Move& move : kMoves) {
    SCOPED_TRACE(Name(move.from).toStdString() + " " + move.button);
    // Without this the target could be left over from an earlier row, and the test would not show
    // that the move itself makes it.
    DestroyPages();
    QtPage& from = Open(move.from);
    auto* button = Find<QPushButton>(from, move.button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), move.caption.toString());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(from.isVisible());
    ASSERT_NE(ExistingPage(move.to), nullptr);
    EXPECT_EQ(VisiblePages(), std::vector<QString>{Name(move.to)});
    // A move between pages is the shell's own work: it shows no message and does not end the
    // program.
    EXPECT_TRUE(platform_.Calls().empty());
  }
}

// One run through every move in turn: pages come back as the same instances, one visible at a time.
TEST_F(ShellTest, PagesLastAcrossMovesAndStayOneAtATime) {
  Open(PageId::Form1);
  // Holds the instance seen when a page was first reached as a target, at its number less one:
  // Form8 is at index 7.
  std::array<QtPage*, 8> made{};
  for (const Move& move : kMoves) {
    SCOPED_TRACE(Name(move.from).toStdString() + " " + move.button);
    const std::vector<QString> visible = VisiblePages();
    ASSERT_EQ(visible.size(), 1u);
    // The first row ends on Form2 but the second starts from Form1, so the test has to change page
    // in between. No row starts where the one before it ended, so this happens for every row
    // except the first.
    if (visible.front() != Name(move.from)) {
      // Reach the row's page the way a user would, from the main menu.
      QtPage* current = nullptr;
      for (PageId id : kAllPages) {
        // Pages not yet shown have no instance, so the pointer is checked before its visibility is
        // asked.
        if (ExistingPage(id) != nullptr && ExistingPage(id)->isVisible()) current = ExistingPage(id);
      }
      GoToPage(current != nullptr ? &current->Form() : nullptr, move.from);
      ASSERT_EQ(VisiblePages(), std::vector<QString>{Name(move.from)});
    }
    QTest::mouseClick(Find<QPushButton>(*ExistingPage(move.from), move.button), Qt::LeftButton);
    EXPECT_EQ(VisiblePages(), std::vector<QString>{Name(move.to)});
    // A reference into the array, so that the assignment below stores the pointer for later rows.
    // Form1 is stored only at the ninth row, the first one that leads back to it.
    QtPage*& first = made.at(static_cast<std::size_t>(move.to) - 1);
    if (first == nullptr) first = ExistingPage(move.to);
    EXPECT_EQ(ExistingPage(move.to), first) << "made again";
  }
}

TEST_F(ShellTest, AShownAgainPageStandsWhereItWasHidden) {
  QtPage& menu = Open(PageId::Form1);
  menu.move(140, 90);
  QTest::mouseClick(Find<QPushButton>(menu, "Command1"), Qt::LeftButton);
  QTest::mouseClick(Find<QPushButton>(*ExistingPage(PageId::Form2), "Command2"), Qt::LeftButton);
  // Hiding and showing again must not let the window system place the page anew; the same instance
  // keeps the position set before the first click.
  EXPECT_EQ(menu.pos(), QPoint(140, 90));
}

// The title, size and title label's text, place and font of each page are in the expected layout.
TEST_F(ShellTest, EveryPageHasItsNameAsTitleAFixedSizeNoControlBoxAndItsTitleLabel) {
  for (PageId id : kAllPages) {
    SCOPED_TRACE(Name(id).toStdString());
    QtPage& page = Open(id);
    EXPECT_EQ(page.windowTitle(), Name(id));
    EXPECT_EQ(page.minimumSize(), page.maximumSize());
    const Qt::WindowFlags flags = page.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

    auto* label = Find<QLabel>(page, "Label1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0xFF));
    EXPECT_TRUE(label->alignment().testFlag(Qt::AlignHCenter));
    // The title sits in the first row of its label, as every other label's text does.
    EXPECT_TRUE(label->alignment().testFlag(Qt::AlignTop));
    DestroyPages();
  }
}

TEST_F(ShellTest, TitleLabelTextIsDiamondsAroundIdeographicSpaces) {
  QtPage& page = Open(PageId::Form7);
  const QString text = Find<QLabel>(page, "Label1")->text();
  // Compared as UTF-8 bytes, because an ordinary space in place of an ideographic one is easily
  // missed when reading the source.
  EXPECT_EQ(text.toUtf8(), QByteArray("\xE2\x97\x86\xE3\x80\x80\xE6\x89\x8B\xE9\xA0\x86\xEF\xBC\x96"
                                      "\xE3\x83\xA3\xE3\x83\xBC\xE3\x80\x80\xE2\x97\x86"));
}

TEST_F(ShellTest, BothExitButtonsEndTheProgram) {
  const std::array<std::pair<PageId, const char*>, 2> exits = {{{PageId::Form1, "Command8"}, {PageId::Form8, "Command1"}}};
  for (const auto& [id, name] : exits) {
    SCOPED_TRACE(Name(id).toStdString());
    // Recorded calls pile up across iterations; without clearing, the second exit would find two
    // EndProgram entries.
    platform_.Clear();
    QtPage& page = Open(id);
    auto* button = Find<QPushButton>(page, name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), u"終わりャー"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(platform_.Calls(), EndOnly());
  }
}

// Alt+F4 or the window manager still reach a page that shows no close box.
TEST_F(ShellTest, ACloseRequestOnAnyPageEndsTheProgram) {
  for (PageId id : kAllPages) {
    SCOPED_TRACE(Name(id).toStdString());
    platform_.Clear();
    QtPage& page = Open(id);
    // close() returns false because the page refuses the close event. The request is turned into
    // an EndProgram call instead, so the platform decides how the program ends.
    EXPECT_FALSE(page.close());
    EXPECT_EQ(platform_.Calls(), EndOnly());
    DestroyPages();
  }
}

// Every page stands as the expected layout lists it (tests/pages/page_layout.txt: title, size, and
// each control's kind, place, text and font); the shell makes each row of the page's table into its
// widget, enabled and focusable as the row says, and nothing else takes the focus.
TEST_F(ShellTest, EveryPageStandsAsTheExpectedLayoutAndEveryRowBecomesItsWidget) {
  for (PageId id : kAllPages) {
    SCOPED_TRACE(Name(id).toStdString());
    QtPage& page = Open(id);
    ExpectListedLayout(page);
    const PageTable& table = PageTableOf(id);
    std::vector<std::pair<int, QString>> tabOrder;
    for (const Control& row : table.controls) {
      const QString name = ControlObjectName(row);
      SCOPED_TRACE(name.toStdString());
      QWidget* widget = Find<QWidget>(page, name.toUtf8().constData());
      ASSERT_NE(widget, nullptr);
      EXPECT_EQ(widget->isEnabled(), row.enabledAtStart);
      if (row.kind == ControlKind::Label || row.kind == ControlKind::CommandButton ||
          row.kind == ControlKind::OptionButton) {
        EXPECT_EQ(page.Text(ToUtf8(name)), row.caption);
      }
      EXPECT_EQ((widget->focusPolicy() & Qt::TabFocus) != 0, row.tabIndex >= 0);
      if (row.tabIndex >= 0) tabOrder.emplace_back(row.tabIndex, name);
    }
    std::sort(tabOrder.begin(), tabOrder.end());
    std::vector<QString> expected;
    for (const auto& [tabIndex, name] : tabOrder) {
      if (page.findChild<QWidget*>(name)->isEnabled()) expected.push_back(name);
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(FocusOrder(page, expected.front().toUtf8().constData()), expected);
    EXPECT_EQ(page.focusWidget() != nullptr ? page.focusWidget()->objectName() : QString(), expected.front());
    DestroyPages();
  }
}
}  // namespace
