// The desktop platform: drops, the clipboard, the editor that stands in for Notepad, and the end.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdlib>

#include "qt_drop_data.h"
#include "gui_test_support.h"
#include "qt_platform.h"
#include "qt_text.h"
#include "qt_translations.h"

using namespace Qt::StringLiterals;

namespace {
// Checks the Qt platform against live Qt objects: QtDropData over hand-made mime data, then
// QtPlatform's clipboard, message box, editor lookup and program end. ShowMessage does not return
// until its box is dismissed, so ShowAndDismiss reads and closes the box from a timer while the
// call is still running. The editor tests put a folder of their own on PATH for the length of one
// test, and the last test runs an event loop that EndProgram has to leave.
TEST(QtDropDataTest, LocalFilesMakeTheFileListInOrderOneBased) {
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(u"/tmp/site/archive/12/0"_s), QUrl(u"https://fanblogs.jp/x/"_s),
                QUrl::fromLocalFile(u"/tmp/site/archive/3/0"_s)});
  const QtDropData drop(mime);
  EXPECT_TRUE(drop.HasFormat(DropData::FileListFormat));
  EXPECT_FALSE(drop.HasFormat(1));
  ASSERT_EQ(drop.FileCount(), 2);
  // The web link between the two files is skipped and takes no number: the third URL of the mime
  // data is file 2.
  EXPECT_EQ(ToQString(drop.FileAt(1)), QDir::toNativeSeparators(u"/tmp/site/archive/12/0"_s));
  EXPECT_EQ(ToQString(drop.FileAt(2)), QDir::toNativeSeparators(u"/tmp/site/archive/3/0"_s));
  // With two files only 1 and 2 are valid; the positions on either side, 0 and 3, give an empty
  // string instead of failing.
  EXPECT_EQ(drop.FileAt(0), "");
  EXPECT_EQ(drop.FileAt(3), "");
}

TEST(QtDropDataTest, TextOrWebLinksAreNoFileList) {
  QMimeData text;
  text.setText(u"/tmp/site/archive/12/0"_s);
  QMimeData links;
  links.setUrls({QUrl(u"https://fanblogs.jp/"_s)});
  for (const QMimeData* mime : {&text, &links}) {
    const QtDropData drop(*mime);
    EXPECT_FALSE(drop.HasFormat(DropData::FileListFormat));
    EXPECT_EQ(drop.FileCount(), 0);
  }
}

TEST(QtDropDataTest, JapaneseFileNamesComeThroughWhole) {
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(u"/tmp/ブログ 保存/archive/7/0"_s)});
  const QtDropData drop(mime);
  ASSERT_EQ(drop.FileCount(), 1);
  EXPECT_EQ(ToQString(drop.FileAt(1)), QDir::toNativeSeparators(u"/tmp/ブログ 保存/archive/7/0"_s));
}

TEST(QtPlatformTest, ClipboardHoldsTheTextAsItWasGiven) {
  QtPlatform platform;
  QGuiApplication::clipboard()->setText(u"old"_s);
  platform.ClearClipboard();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
  // Carriage returns, a control character and a full-width sign are in the text so that any
  // normalising of line ends or dropping of characters on the way through UTF-8 shows up in the
  // comparison.
  const QString text = u"TITLE: x\r\n\x01 ＼\r\n"_s;
  platform.SetClipboardText(ToUtf8(text));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
}

// What a shown box held; the box is dismissed with its OK button as soon as it is seen.
struct SeenBox {
  bool seen = false;
  QString title;
  QString text;
  QString details;
  int buttons = 0;
  QStringList buttonTexts;
};

// The timer has to be started before ShowMessage, because no other line here runs an event loop in
// which it could fire. If no box is ever seen, the result keeps seen as false, which the tests
// assert first. The timer is declared after the box it writes to, so it is destroyed before it.
SeenBox ShowAndDismiss(std::string_view text, std::string_view details) {
  SeenBox box;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&box] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* shown = qobject_cast<QMessageBox*>(window);
      if (shown == nullptr || !shown->isVisible()) continue;
      QStringList texts;
      for (QAbstractButton* button : shown->buttons()) texts.append(button->text());
      // Everything is copied before the click below, which closes the box and lets ShowMessage
      // return.
      box = {true, shown->windowTitle(), shown->text(), shown->detailedText(),
             static_cast<int>(shown->buttons().size()), texts};
      shown->button(QMessageBox::Ok)->click();
    }
  });
  poll.start();
  QtPlatform().ShowMessage(text, details);
  return box;
}

TEST(QtPlatformTest, AFailuresDetailsSitBehindTheBoxWhileItsTextStaysAsGiven) {
  const SeenBox box = ShowAndDismiss("うまくいかなかった\r\nもう一度", "ファイル：/tmp/a/0\r\n理由：No such file or directory");
  ASSERT_TRUE(box.seen);
  EXPECT_EQ(box.title, u"ファンブログハコビンガー"_s);
  // The message is given with \r\n, but the box holds a plain \n; the details are converted in the
  // same way.
  EXPECT_EQ(box.text, u"うまくいかなかった\nもう一度"_s);
  EXPECT_EQ(box.details, u"ファイル：/tmp/a/0\n理由：No such file or directory"_s);
}

TEST(QtPlatformTest, AMessageWithoutDetailsIsThePlainBox) {
  const SeenBox box = ShowAndDismiss("無事、パイルダー・オン！出来ましたよ。", {});
  ASSERT_TRUE(box.seen);
  EXPECT_EQ(box.details, QString());
  // QMessageBox adds a button of its own once it has a detailed text, so a count of one means only
  // OK is there.
  EXPECT_EQ(box.buttons, 1);
}

// Qt's own button beside the program's Japanese texts is Japanese too.
TEST(QtPlatformTest, TheDetailsButtonIsJapanese) {
  // The translations go in before the box is made, since Qt looks up a button's text when it
  // creates the button.
  ASSERT_TRUE(InstallQtTranslations()) << "Qt's Japanese translations are not installed";
  const SeenBox box = ShowAndDismiss("うまくいかなかった", "ファイル：/tmp/a/0");
  ASSERT_TRUE(box.seen);
  EXPECT_TRUE(box.buttonTexts.contains(u"詳細を表示..."_s)) << box.buttonTexts.join(u", "_s).toStdString();
  EXPECT_FALSE(box.buttonTexts.contains(u"Show Details..."_s));
}

TEST(QtPlatformTest, MessageCaptionIsTheProgramsName) { EXPECT_EQ(MessageCaption(), u"ファンブログハコビンガー"_s); }

// The search path is the test's own: a folder with stand-ins of two editors.
class EditorSearchTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    const char* path = std::getenv("PATH");
    saved_ = path != nullptr ? path : "";
    // PATH is replaced, not extended, so an editor installed on the machine cannot be found and
    // change the result.
    setenv("PATH", QFile::encodeName(folder_.path()).constData(), 1);
  }
  void TearDown() override { setenv("PATH", saved_.c_str(), 1); }

  QString AddProgram(const QString& name) {
    const QString path = folder_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // The owner's execute bit makes the file count as a program in a path search; its content is
    // not run by these tests.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  }

  // GoogleTest makes a new fixture for each test, so each one starts with an empty folder, which
  // is deleted along with the fixture.
  QTemporaryDir folder_;
  std::string saved_;
};

TEST_F(EditorSearchTest, NotepadIsTheFirstEditorOfTheListOnThePath) {
  AddProgram(u"leafpad"_s);
  const QString kate = AddProgram(u"kate"_s);
  // Both editors are present and leafpad was added first, so the answer comes from the order of
  // the editor list and not from the order of creation.
  EXPECT_EQ(FindProgram(u"Notepad"_s), kate);
}

TEST_F(EditorSearchTest, NoEditorMeansNothingToStart) {
  EXPECT_EQ(FindProgram(u"Notepad"_s), QString());
  QtPlatform().StartProgram("Notepad");  // returns at once and starts nothing
}

TEST(QtPlatformTest, EndProgramHidesEveryPageAndLeavesTheEventLoop) {
  QWidget shown;
  QWidget other;
  shown.show();
  other.show();
  QtPlatform platform;
  // A zero delay fires only once the loop below is running, so EndProgram is called from inside
  // the loop it has to leave.
  QTimer::singleShot(0, &shown, [&platform] { platform.EndProgram(); });
  QEventLoop loop;
  QTimer::singleShot(5000, &loop, [&loop] { loop.exit(1); });  // a loop that never ends fails instead
  EXPECT_EQ(loop.exec(), 0);
  EXPECT_FALSE(shown.isVisible());
  EXPECT_FALSE(other.isVisible());
}
}  // namespace
