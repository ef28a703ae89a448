// What the page tests share: a fresh run of pages per test, control lookup, and checks of controls as data.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QWidget>

#include <gtest/gtest.h>

#include <iosfwd>
#include <optional>
#include <span>
#include <vector>

#include "archive_merge.h"
#include "expected_layout.h"
#include "final_export.h"
#include "go_to_page.h"
#include "look.h"
#include "qt_page.h"
#include "qt_shell.h"
#include "qt_text.h"
#include "recording_platform.h"
#include "scratch_directory.h"

void PrintTo(const QString& text, std::ostream* out);

// The tests' one Qt shell, current from the first PagesTest on.
QtShell& TestShell();
// The page if it has been made in this run, else null.
QtPage* ExistingPage(PageId id);
// Lets every page of the tests' shell go.
void DestroyPages();

// Each test starts with no page made and a recording platform, and lets its pages go at the end.
class PagesTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Shows the page as the program's start shows the main menu, and returns it.
  QtPage& Open(PageId id);
  // The names of the pages shown now.
  static std::vector<QString> VisiblePages();
  // Clicks the named button of the page as the user does.
  static void Press(QWidget& page, const char* button);
  static void Press(PageId id, const char* button);
  // The text of the last message box shown, or a null text when none was.
  QString LastMessage() const;
  // The last message box's call, its details included; an empty call when none was shown.
  RecordedCall LastMessageCall() const;

  RecordingPlatform platform_;
};

// A file of the current directory (a test's ScratchDirectory), by its path relative to it, as the pages see it.
QString PathInCurrentDirectory(const QString& relative);
// Writes the bytes as they are, making the folders on the way.
void WriteFile(const QString& relative, const QByteArray& bytes);
// The file's bytes, or none when it cannot be read.
QByteArray ReadFile(const QString& relative);
bool FileExists(const QString& relative);
// The core's two files, by the names the core gives them.
inline const QString kMergedFile = ToQString(MergedFileName);
inline const QString kExportFile = ToQString(ExportFileName);

// The named control of the page; fails the test when there is none of that kind.
template <typename Control>
Control* Find(QWidget& page, const char* name) {
  auto* control = page.findChild<Control*>(QString::fromUtf8(name), Qt::FindDirectChildrenOnly);
  EXPECT_NE(control, nullptr) << "no " << name << " on " << page.objectName().toStdString();
  return control;
}

// Checks the page against its rows of the expected layout: its title and size, and for each control
// a direct child of its name, of the Qt class of its kind, at its place, with its text and font; and
// that the page has no other control.
void ExpectListedLayout(QWidget& page);

// The focusable controls of the page, in its keyboard focus order, starting at the first.
std::vector<QString> FocusOrder(QWidget& page, const char* first);
