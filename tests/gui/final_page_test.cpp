// The final page: its controls and frame, the destination group, the export and notes buttons, and the way out.
#include <QButtonGroup>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "expected_texts.h"
#include "file_io.h"
#include "gui_test_support.h"
#include "page_line.h"
#include "target_blog.h"

using namespace Qt::StringLiterals;

namespace {

// One option button per destination row, named by its index in the group.
std::string OptionName(std::size_t index) { return "Option1_" + std::to_string(index); }

// What Checked() gives when only that element is on, or none (npos).
std::vector<bool> OnlyChecked(std::size_t index) {
  std::vector<bool> checked(TargetBlogCount, false);
  // An index past the end, such as kNone, sets nothing and leaves the whole list false.
  if (index < checked.size()) checked[index] = true;
  return checked;
}
// The cast gives the largest size_t, which is beyond any real option index.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

class FinalPageTest : public PagesTest {
 protected:
  // The page is reached through the menu's button, as a user would, so it has been through the
  // same steps as in the program before a test touches it.
  QtPage& OpenFinal() {
    QtPage& menu = Open(PageId::Form1);
    QTest::mouseClick(Find<QPushButton>(menu, "Command9"), Qt::LeftButton);
    return *ExistingPage(PageId::Form8);
  }
  static QRadioButton* Option(QtPage& page, std::size_t index) {
    return Find<QRadioButton>(page, OptionName(index).c_str());
  }
  // The states are read from the buttons themselves and not from the group, so two options on at
  // once would show up as two true elements.
  static std::vector<bool> Checked(QtPage& page) {
    std::vector<bool> checked;
    for (std::size_t index = 0; index < TargetBlogCount; ++index) checked.push_back(Option(page, index)->isChecked());
    return checked;
  }
  static void Choose(QtPage& page, std::size_t index) { QTest::mouseClick(Option(page, index), Qt::LeftButton); }
  // The details of the last message: which file failed, and why.
  void ExpectDetailsName(const QString& file) const {
    // The details hold a file part, then a line break and a reason part. The file name is looked
    // for anywhere in the text, so a full path passes as well as a bare name.
    const QString details = ToQString(LastMessageCall().details);
    EXPECT_TRUE(details.startsWith(u"ファイル："_s)) << details.toStdString();
    EXPECT_TRUE(details.contains(file)) << details.toStdString();
    const qsizetype reason = details.indexOf(u"\r\n理由："_s);
    // A missing reason gives -1, and the length check below would then measure from the wrong
    // place, so the helper stops here.
    ASSERT_GE(reason, 0) << details.toStdString();
    // The searched marker is five UTF-16 units long: CR, LF, two characters and the full-width
    // colon. Anything beyond reason + 5 is the reason's own text.
    EXPECT_GT(details.size(), reason + 5) << "no reason given";
  }
};

// The places, texts and fonts are the expected layout's; here the labels' quotes, alignment and wrapping.
TEST_F(FinalPageTest, TheLabelsAreLeftAlignedAndWrapped) {
  QtPage& page = OpenFinal();
  EXPECT_EQ(Find<QLabel>(page, "Label5")->text().count(u'"'), 2);
  for (const char* label : {"Label2", "Label3", "Label4", "Label5"}) {
    EXPECT_TRUE(Find<QLabel>(page, label)->alignment() & Qt::AlignLeft) << label;
    EXPECT_TRUE(Find<QLabel>(page, label)->wordWrap()) << label;
  }
}

// The lines' end points are the expected layout's.
TEST_F(FinalPageTest, FourLinesFrameTheFourOptions) {
  QtPage& page = OpenFinal();
  QRect frame;
  for (const char* name : {"Line1", "Line2", "Line3", "Line4"}) {
    SCOPED_TRACE(name);
    auto* line = Find<PageLine>(page, name);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->focusPolicy(), Qt::NoFocus);
    frame = frame.united(line->geometry());
  }
  EXPECT_EQ(frame, QRect(QPoint(8, 80), QPoint(256, 136)));
  for (std::size_t index = 0; index < TargetBlogCount; ++index) {
    EXPECT_TRUE(frame.contains(Option(page, index)->geometry())) << OptionName(index);
  }
}

TEST_F(FinalPageTest, TheOptionsAreOneGroupThatStartsWithNoneChosen) {
  QtPage& page = OpenFinal();
  auto* group = page.findChild<QButtonGroup*>(u"Option1"_s);
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->exclusive());
  EXPECT_EQ(group->buttons().size(), static_cast<qsizetype>(TargetBlogCount));
  // The ids must be set on purpose, because a QButtonGroup gives negative ones by itself. With id
  // equal to index, the checked id can be used directly as the row of the destination.
  for (std::size_t index = 0; index < TargetBlogCount; ++index)
    EXPECT_EQ(group->id(Option(page, index)), static_cast<int>(index));
  EXPECT_EQ(Checked(page), OnlyChecked(kNone));

  Choose(page, 0);
  Choose(page, 1);
  EXPECT_EQ(Checked(page), OnlyChecked(1));
  // A second click on the chosen one keeps it: there is no way back to none.
  Choose(page, 1);
  EXPECT_EQ(Checked(page), OnlyChecked(1));
  EXPECT_TRUE(platform_.Calls().empty()) << "choosing a destination does nothing by itself";
}

// Both files exist beforehand, so the missing destination is the only reason to stop, and an
// export that went ahead would replace the known earlier text.
TEST_F(FinalPageTest, WithNoDestinationTheButtonsAskForOneAndNoFileIsTouched) {
  ScratchDirectory scratch;
  WriteFile(kMergedFile, "new\r\n");
  WriteFile(kExportFile, "earlier export\n");
  QtPage& page = OpenFinal();
  Press(page, "Command3");
  EXPECT_EQ(LastMessage(), expected::kNoTarget);
  EXPECT_EQ(ReadFile(kExportFile), "earlier export\n");
  Press(page, "Command4");
  EXPECT_EQ(LastMessage(), expected::kNotesForNone);
}

// Option 0 is clicked first and then replaced, so a button that kept the first choice would show
// other notes and write other line ends.
TEST_F(FinalPageTest, TheLastChoiceIsTheDestinationOfBothButtons) {
  ScratchDirectory scratch;
  WriteFile(kMergedFile, "a\r\nb\r\n");
  QtPage& page = OpenFinal();
  Choose(page, 0);
  Choose(page, 1);
  Press(page, "Command4");
  EXPECT_EQ(LastMessage(), expected::kNotesForNinja);
  Press(page, "Command3");
  EXPECT_EQ(LastMessage(), expected::kExported);
  // Destination 2 is Shift_JIS with CR LF; FC2ブログ would have written LF alone.
  EXPECT_EQ(ReadFile(kExportFile), "a\r\nb\r\n");
  EXPECT_EQ(Checked(page), OnlyChecked(1)) << "the buttons change no choice";
  Press(page, "Command4");
  EXPECT_EQ(LastMessage(), expected::kNotesForNinja) << "the notes are the same after an export";
}

// The fixed message of a done export opens on where the file was written, in full, and, for the
// UTF-8 export, on how many characters could not be converted and where the first is.
TEST_F(FinalPageTest, ADoneExportSaysWhereTheFileIsAndWhatItCouldNotConvert) {
  ScratchDirectory scratch;
  WriteFile(u"パイルダーオン.txt"_s, "a\r\nb\x80\r\n\xFD\r\n");
  QtPage& page = OpenFinal();
  const std::string fileLine = "ファイル：" + PathToUtf8(std::filesystem::current_path() / "divorez_uvodez.txt");
  Choose(page, 1);
  Press(page, "Command3");
  EXPECT_EQ(LastMessage(), expected::kExported);
  // Shift_JIS output takes the bytes as they are, so there is nothing to convert and the details
  // are the file line alone. The check is for equality, so even an added "0 characters" line would
  // fail it.
  EXPECT_EQ(LastMessageCall().details, fileLine);
  // The second export runs on the same page over the file just written, so an existing export file
  // is no obstacle.
  Choose(page, 0);
  Press(page, "Command3");
  EXPECT_EQ(LastMessage(), expected::kExported);
  EXPECT_EQ(LastMessageCall().details,
            fileLine + "\r\nUTF-8にできなかった文字が2文字あって、U+FFFD（\uFFFD）になったよ（最初のはパイルダーオン.txtの2行目）。");
}

// The export's failures reach the user as messages, and the page stays usable.
TEST_F(FinalPageTest, AnExportThatCannotBeDoneSaysWhy) {
  // The scratch folder starts without a merged file, which is the first failure; the second needs
  // one, so it is written only after that check.
  ScratchDirectory scratch;
  QtPage& page = OpenFinal();
  Choose(page, 0);
  Press(page, "Command3");
  EXPECT_EQ(LastMessage(), expected::kNoMergedFile);
  ExpectDetailsName(kMergedFile);
  EXPECT_FALSE(FileExists(kExportFile));

  // A folder where the import file belongs cannot be replaced by the file.
  WriteFile(kMergedFile, "a\r\n");
  // The file inside keeps the folder from being empty, so it cannot be swapped away unnoticed, and
  // its text shows afterwards that nothing in it was removed.
  WriteFile(kExportFile + u"/kept"_s, "kept");
  Press(page, "Command3");
  EXPECT_EQ(LastMessage(), expected::kExportFailed);
  ExpectDetailsName(kExportFile);
  EXPECT_EQ(ReadFile(kExportFile + u"/kept"_s), "kept");
  // Qt keeps override cursors on a stack, and a null pointer means that it is empty. Failure paths
  // have to restore the cursor as well as the good one.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the wait cursor outlived the export";
}

TEST_F(FinalPageTest, TheChoiceSurvivesLeavingAndComingBack) {
  QtPage& page = OpenFinal();
  Choose(page, 2);
  Press(page, "Command2");
  EXPECT_EQ(VisiblePages(), std::vector<QString>{u"Form1"_s});
  QTest::mouseClick(Find<QPushButton>(*ExistingPage(PageId::Form1), "Command9"), Qt::LeftButton);
  // The same address means the page was kept and shown again, not rebuilt; only then is the
  // reference from the start still good to read from.
  ASSERT_EQ(ExistingPage(PageId::Form8), &page);
  EXPECT_EQ(Checked(page), OnlyChecked(2));
}

TEST_F(FinalPageTest, FocusGoesBackExitExportTheOptionsThenTheNotes) {
  QtPage& page = OpenFinal();
  EXPECT_EQ(page.focusWidget(), Find<QPushButton>(page, "Command2"));
  std::vector<QString> expected = {u"Command2"_s, u"Command1"_s, u"Command3"_s};
  // Every option is a stop of its own, in index order, between the export button and the notes
  // button.
  for (std::size_t index = 0; index < TargetBlogCount; ++index) expected.push_back(QString::fromStdString(OptionName(index)));
  expected.push_back(u"Command4"_s);
  EXPECT_EQ(FocusOrder(page, "Command2"), expected);
}

TEST_F(FinalPageTest, TheExitEndsTheProgramAtOnce) {
  QtPage& page = OpenFinal();
  // A destination is chosen but not exported, and still the exit asks nothing: EndProgram is the
  // only recorded call.
  Choose(page, 3);
  Press(page, "Command1");
  EXPECT_EQ(platform_.Calls(), (std::vector<RecordedCall>{{"EndProgram", {}}}));
}

}  // namespace
