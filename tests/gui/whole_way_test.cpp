// The wizard the way a user goes through it: pages dropped on step 6, merged, and exported for every destination.
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <array>

#include "drops.h"
#include "expected_texts.h"
#include "gui_test_support.h"
#include "settings.h"
#include "whole_way_pages.h"

using namespace Qt::StringLiterals;

namespace {

QByteArray Bytes(std::string_view bytes) { return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())); }

const QByteArray kPage12 = Bytes(whole_way::kPage12);
const QByteArray kPage7 = Bytes(whole_way::kPage7);

QByteArray ExpectedMerged() { return Bytes(whole_way::ExpectedMerged()); }
QByteArray ExpectedForFc2() { return Bytes(whole_way::ExpectedForFc2()); }

class WholeWayTest : public PagesTest {
 protected:
  QWidget* Step6List() { return Find<QListView>(*ExistingPage(PageId::Form7), "List1")->viewport(); }
};

TEST_F(WholeWayTest, FromTheDropToTheImportFileForEveryDestination) {
  ScratchDirectory scratch;
  WriteFile(u"ブログ/archive/7/0"_s, kPage7);
  WriteFile(u"ブログ/archive/12/0"_s, kPage12);

  Open(PageId::Form1);
  Press(PageId::Form1, "Command6");
  const DropReply reply =
      DropOn(Step6List(), *FileDrop({PathInCurrentDirectory(u"ブログ/archive/7/0"_s), PathInCurrentDirectory(u"ブログ/archive/12/0"_s)}));
  ASSERT_TRUE(reply.dropAccepted);
  Press(PageId::Form7, "Command1");
  EXPECT_EQ(LastMessage(), expected::kMerged);
  EXPECT_EQ(ReadFile(kMergedFile), ExpectedMerged());
  // Its details say where the file went, and that neither page holds a whole entry.
  const QString details = ToQString(LastMessageCall().details);
  EXPECT_TRUE(details.startsWith(u"ファイル："_s + PathInCurrentDirectory(kMergedFile) + u"\r\n\r\n警告："_s))
      << details.toStdString();
  EXPECT_TRUE(details.endsWith(u"\r\n警告 2 件"_s)) << details.toStdString();

  Press(PageId::Form7, "Command3");
  EXPECT_EQ(VisiblePages(), std::vector<QString>{u"Form8"_s});
  QtPage& final = *ExistingPage(PageId::Form8);

  // Nothing chosen yet: the page asks for a destination and writes nothing.
  Press(PageId::Form8, "Command3");
  EXPECT_EQ(LastMessage(), expected::kNoTarget);
  EXPECT_FALSE(FileExists(kExportFile));

  struct Destination {
    const char* option;
    QByteArray bytes;
  };
  const std::array<Destination, 4> destinations = {{
      {"Option1_0", ExpectedForFc2()},
      {"Option1_1", ExpectedMerged()},
      {"Option1_2", ExpectedMerged()},
      {"Option1_3", ExpectedMerged()},
  }};
  for (const Destination& destination : destinations) {
    SCOPED_TRACE(destination.option);
    QTest::mouseClick(Find<QRadioButton>(final, destination.option), Qt::LeftButton);
    Press(PageId::Form8, "Command3");
    EXPECT_EQ(LastMessage(), expected::kExported);
    EXPECT_EQ(ReadFile(kExportFile), destination.bytes);
  }
  EXPECT_EQ(ReadFile(kMergedFile), ExpectedMerged()) << "the export only reads the merged file";
}

TEST_F(WholeWayTest, AMissingPageMakesTheMergeFail) {
  ScratchDirectory scratch;
  const QByteArray entry = "TITLE: t\r\nDATE: 04/01/2012 12:00:00\r\n--------\r\n";
  WriteFile(u"archive/1/0"_s, entry);

  Open(PageId::Form1);
  Press(PageId::Form1, "Command6");
  // The second page was moved away after the search found it.
  DropOn(Step6List(), *FileDrop({PathInCurrentDirectory(u"archive/1/0"_s), PathInCurrentDirectory(u"archive/2/0"_s)}));
  Press(PageId::Form7, "Command1");
  EXPECT_EQ(LastMessage(), expected::kMergeFailed);
  // The message stays the fixed one; the missing file and the system's reason are its details.
  const QString details = ToQString(LastMessageCall().details);
  const QString fileLine = u"ファイル："_s + PathInCurrentDirectory(u"archive/2/0"_s) + u"\r\n理由："_s;
  EXPECT_TRUE(details.startsWith(fileLine)) << details.toStdString();
  EXPECT_GT(details.size(), fileLine.size()) << "no reason given";

  // Once the page is back, the same button merges the same list.
  WriteFile(u"archive/2/0"_s, entry);
  Press(PageId::Form7, "Command1");
  EXPECT_EQ(LastMessage(), expected::kMerged);
  EXPECT_EQ(ToQString(LastMessageCall().details), u"ファイル："_s + PathInCurrentDirectory(kMergedFile))
      << "a merge of whole entries only says where it wrote";
  EXPECT_EQ(ReadFile(kMergedFile), entry + entry);
}

}  // namespace
