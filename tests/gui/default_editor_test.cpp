// Notepad's stand-in when none of the known editors is installed: the desktop's default for plain text.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>

#include "desktop_entry.h"
#include "gui_test_support.h"
#include "qt_platform.h"

using namespace Qt::StringLiterals;

namespace {

// Each row gives an Exec line and its expected words, where nullopt means the line cannot be split
// and an empty list means it splits into no words at all. A lone code such as %U or %i leaves no
// word behind. Inside a longer word the two kinds of code differ: --file=%f goes as a whole
// because it stands for a file, while --title=%c keeps its fixed part and becomes "--title=".
TEST(DesktopEntryTest, ExecLinesSplitIntoProgramAndArgumentsWithoutAFile) {
  struct Case {
    QString exec;
    std::optional<QStringList> words;
  };
  const std::array<Case, 9> cases = {{
      {u"gedit %U"_s, QStringList{u"gedit"_s}},
      {u"kate -b %U"_s, QStringList{u"kate"_s, u"-b"_s}},
      {u"\"/opt/my editor/bin/edit\" --new-window %F"_s, QStringList{u"/opt/my editor/bin/edit"_s, u"--new-window"_s}},
      {u"sh -c \"echo \\\"\\$HOME\\\" \\\\ ok\""_s, QStringList{u"sh"_s, u"-c"_s, u"echo \"$HOME\" \\ ok"_s}},
      {u"edit --file=%f --title=%c"_s, QStringList{u"edit"_s, u"--title="_s}},
      {u"edit 100%% %i"_s, QStringList{u"edit"_s, u"100%"_s}},
      {u"  spaced\tout  "_s, QStringList{u"spaced"_s, u"out"_s}},
      {u"\"unclosed"_s, std::nullopt},
      {u"%U"_s, QStringList{}},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exec.toStdString());
    // Both sides are compared as optionals, so the unclosed quote (nullopt) and the lone %U (an
    // empty list) cannot pass for each other.
    EXPECT_EQ(SplitExecLine(c.exec), c.words);
  }
}

// Action groups stand before and after the main one, so the parser has to skip keys until its
// group begins and stop taking them when the next begins. The later Terminal=true would otherwise
// turn the editor into a terminal program. The \s in Exec is the entry format's escape for a space
// and is undone before the split, which makes "edit\s--x" two words.
TEST(DesktopEntryTest, OnlyTheMainGroupCounts) {
  const std::optional<DesktopEntryCommand> entry = ParseDesktopEntry(
      u"# an editor\n[Desktop Action new-window]\nExec=other --window\n"
      "[Desktop Entry]\nName=Editor\nExec=edit\\s--x %U\nTerminal=false\n"
      "[Desktop Action new-document]\nExec=other --doc\nTerminal=true\n"_s);
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry->words, (QStringList{u"edit"_s, u"--x"_s}));
  EXPECT_FALSE(entry->terminal);
  EXPECT_FALSE(entry->hidden);
  EXPECT_FALSE(ParseDesktopEntry(u"[Desktop Entry]\nName=No command\n"_s).has_value());
  EXPECT_TRUE(ParseDesktopEntry(u"[Desktop Entry]\nExec=vim %F\nTerminal=true\n"_s)->terminal);
}

// A desktop of the test's own: the search path holds xdg-mime and the programs, the data folders
// hold the desktop entries, and nothing of the machine's own setup is seen.
class DefaultEditorTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bin_.isValid());
    ASSERT_TRUE(data_.isValid());
    // The old values are kept before anything is overwritten. A variable that was not set is
    // stored as nullopt, which differs from one set to an empty string.
    for (const char* name : {"PATH", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
      const char* value = std::getenv(name);
      saved_.push_back({name, value != nullptr ? std::optional<std::string>(value) : std::nullopt});
    }
    // With only this folder on the search path, a program exists for the test only if AddScript
    // made it. The scripts still run, as they name /bin/sh in full and use commands built into the
    // usual shells.
    setenv("PATH", QFile::encodeName(bin_.path()).constData(), 1);
    setenv("XDG_DATA_HOME", QFile::encodeName(data_.filePath(u"home"_s)).constData(), 1);
    setenv("XDG_DATA_DIRS", QFile::encodeName(data_.filePath(u"system"_s)).constData(), 1);
  }
  // This also runs when an assertion stops SetUp early; saved_ is then still empty and the
  // environment is left alone.
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name, value->c_str(), 1);
      else unsetenv(name);
    }
  }

  QString AddScript(const QString& name, const QByteArray& body) {
    const QString path = bin_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + body);
    // The script has to be closed before it is started, since Linux refuses to run a file that is
    // still open for writing.
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  }
  // xdg-mime that names the entry as the default for plain text, and for nothing else.
  void DefaultIs(const QByteArray& id) {
    // The id lands between single quotes in the script. An id of '' therefore gives echo '''',
    // which prints an empty line: a default that is asked for and not set.
    AddScript(u"xdg-mime"_s, "[ \"$1 $2 $3\" = 'query default text/plain' ] && echo '" + id + "'\n");
  }
  void AddEntry(const QString& relative, const QByteArray& text) {
    const QString path = data_.filePath(relative);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  // An editor that writes down how many arguments it got, then its arguments.
  QString AddEditor(const QString& name) {
    // printf repeats its format for each argument, so a start without arguments writes just "0"
    // and a line end.
    return AddScript(name, "printf '%s\\n' \"$#\" \"$@\" > '" + QFile::encodeName(Marker()) + "'\n");
  }
  QString Marker() const { return data_.filePath(u"started"_s); }

  QTemporaryDir bin_;
  QTemporaryDir data_;
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// Exec holds a bare name, yet the expected launch has the full path that AddScript returned, so
// the program must have been looked up on the search path.
TEST_F(DefaultEditorTest, TheEntryXdgMimeNamesGivesTheProgramAndItsArguments) {
  const QString editor = AddEditor(u"my-editor"_s);
  DefaultIs("my-editor.desktop");
  AddEntry(u"home/applications/my-editor.desktop"_s,
           "[Desktop Entry]\nType=Application\nExec=my-editor --new-window %U\n");
  EXPECT_EQ(DefaultTextEditor(), (ProgramLaunch{editor, {u"--new-window"_s}}));
}

// A dash in an id can stand for a folder: kde-kwrite.desktop is found as kde/kwrite.desktop.
TEST_F(DefaultEditorTest, AnEntryInASubfolderOfTheSystemFoldersIsFoundByItsId) {
  const QString editor = AddEditor(u"kwrite"_s);
  DefaultIs("kde-kwrite.desktop");
  AddEntry(u"system/applications/kde/kwrite.desktop"_s, "[Desktop Entry]\nExec=" + QFile::encodeName(editor) + " %F\n");
  EXPECT_EQ(DefaultTextEditor(), (ProgramLaunch{editor, {}}));
}

TEST_F(DefaultEditorTest, NotepadWithNoKnownEditorStartsTheDefaultWithNoFile) {
  AddEditor(u"my-editor"_s);
  DefaultIs("my-editor.desktop");
  AddEntry(u"home/applications/my-editor.desktop"_s, "[Desktop Entry]\nExec=my-editor %F\n");
  // The start below proves something only if the usual lookup finds no editor first.
  ASSERT_EQ(FindProgram(u"Notepad"_s), QString());
  QtPlatform().StartProgram("Notepad");
  QFile marker(Marker());
  // The editor runs as a process of its own, so the test waits for it. The size counts too,
  // because the shell creates the marker before printf has written to it.
  EXPECT_TRUE(QTest::qWaitFor([&] { return marker.exists() && marker.size() > 0; }, 10000)) << "the editor never ran";
  ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
  EXPECT_EQ(marker.readAll(), QByteArray("0\n")) << "the editor must start with no file";
}

// Whatever is missing or unfit, there is no editor to start, and nothing else happens.
TEST_F(DefaultEditorTest, NoUsableDefaultMeansNothingToStart) {
  struct Case {
    const char* what;
    QByteArray id;  // empty: no xdg-mime at all
    QByteArray entry;
  };
  const std::array<Case, 7> cases = {{
      {"no xdg-mime", "", "[Desktop Entry]\nExec=my-editor\n"},
      {"no default", "''", "[Desktop Entry]\nExec=my-editor\n"},
      {"an id that climbs out of the folders", "../applications/my-editor.desktop", "[Desktop Entry]\nExec=my-editor\n"},
      {"no such entry", "other.desktop", "[Desktop Entry]\nExec=my-editor\n"},
      {"a terminal program", "my-editor.desktop", "[Desktop Entry]\nExec=my-editor\nTerminal=true\n"},
      {"a program that is not there", "my-editor.desktop", "[Desktop Entry]\nExec=not-installed %F\n"},
      {"an entry without a command", "my-editor.desktop", "[Desktop Entry]\nName=Editor\n"},
  }};
  // The editor is installed for all the cases, so a missing program explains only the row that
  // names not-installed.
  AddEditor(u"my-editor"_s);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The script of the previous case would still answer, so it goes first; the entry needs no
    // such step, being overwritten at the same path.
    QFile::remove(bin_.filePath(u"xdg-mime"_s));
    if (!c.id.isEmpty()) DefaultIs(c.id);
    AddEntry(u"home/applications/my-editor.desktop"_s, c.entry);
    EXPECT_EQ(DefaultTextEditor(), std::nullopt);
  }
}

}  // namespace
