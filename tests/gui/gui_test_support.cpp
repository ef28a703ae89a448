// Shared fixtures and checks of the page tests.
#include "gui_test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPushButton>
#include <QTest>

#include "page_line.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

// GoogleTest finds this overload by the argument's type and uses it to print a QString as quoted
// text in failure messages.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

QtShell& TestShell() {
  // Constructed on the first call, which comes from a running test and so after main has made the
  // QApplication. It outlives that application, while widgets must not, so TearDown lets the pages
  // go after each test.
  static QtShell shell;
  return shell;
}

QtPage* ExistingPage(PageId id) { return TestShell().ExistingPage(id); }

void DestroyPages() { TestShell().DestroyPages(); }

// The shell is made current first, then any remaining pages go, so no page from before is there
// when the test begins.
void PagesTest::SetUp() {
  SetCurrentShell(TestShell());
  DestroyPages();
  // GoogleTest makes a new fixture for each test, so platform_ starts with no calls and has to be
  // installed again each time.
  SetCurrentPlatform(platform_);
}

// Runs before the fixture's members are destroyed, so the pages go while platform_ still exists.
void PagesTest::TearDown() { DestroyPages(); }

QtPage& PagesTest::Open(PageId id) {
  GoToPage(nullptr, id);
  // The dereference relies on GoToPage having made the page.
  return *ExistingPage(id);
}

std::vector<QString> PagesTest::VisiblePages() {
  std::vector<QString> names;
  // The casts rely on the page ids running without gaps from Form1 to Form8. The names come out in
  // that order, not in the order the pages were shown, and a page that has not been made is
  // skipped.
  for (int number = static_cast<int>(PageId::Form1); number <= static_cast<int>(PageId::Form8); ++number) {
    QtPage* page = ExistingPage(static_cast<PageId>(number));
    if (page != nullptr && page->isVisible()) names.push_back(page->objectName());
  }
  return names;
}

void PagesTest::Press(QWidget& page, const char* button) {
  // Find has already recorded the failure when the button is missing; the condition only keeps the
  // click from getting a null pointer.
  if (auto* control = Find<QPushButton>(page, button)) QTest::mouseClick(control, Qt::LeftButton);
}

void PagesTest::Press(PageId id, const char* button) {
  QtPage* page = ExistingPage(id);
  // A fatal assertion returns from this function only, so the calling test goes on with the
  // failure recorded.
  ASSERT_NE(page, nullptr) << "page " << static_cast<int>(id) << " not made yet";
  Press(*page, button);
}

RecordedCall PagesTest::LastMessageCall() const {
  // Searches from the newest call back, so other calls made after the message do not hide it.
  for (auto call = platform_.Calls().rbegin(); call != platform_.Calls().rend(); ++call) {
    if (call->operation == "ShowMessage") return *call;
  }
  return {};
}

QString PagesTest::LastMessage() const {
  const RecordedCall call = LastMessageCall();
  // The empty operation marks that no message was found. The null QString keeps that case apart
  // from a message whose text is empty, which isNull() can tell.
  return call.operation.empty() ? QString() : ToQString(call.argument);
}

// The current directory is read at each call, so the result follows a test that changes it.
QString PathInCurrentDirectory(const QString& relative) { return QDir::current().absoluteFilePath(relative); }

void WriteFile(const QString& relative, const QByteArray& bytes) {
  // The path goes through UTF-16, so names outside ASCII do not depend on the platform's narrow
  // encoding.
  const std::u16string path = PathInCurrentDirectory(relative).toStdU16String();
  // The length is passed along, so zero bytes in the content do not cut it short.
  WriteBytes(std::filesystem::path(path), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QByteArray ReadFile(const QString& relative) {
  QFile file(PathInCurrentDirectory(relative));
  // An unreadable file and an empty one give the same result; FileExists tells a missing file from
  // an empty one.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool FileExists(const QString& relative) { return QFileInfo::exists(PathInCurrentDirectory(relative)); }

namespace {
// The Qt class that a kind of the layout's rows becomes.
const char* QtClassOf(const std::string& kind) {
  if (kind == "label" || kind == "image") return "QLabel";
  if (kind == "button") return "QPushButton";
  if (kind == "textbox") return "QPlainTextEdit";
  if (kind == "listbox") return "QListView";
  if (kind == "option") return "QRadioButton";
  if (kind == "line") return "PageLine";
  // No Qt class has this name, so a row of an unknown kind fails the class check instead of
  // passing unnoticed.
  return "?";
}
}  // namespace

void ExpectListedLayout(QWidget& page) {
  const std::string pageName = page.objectName().toStdString();
  const ListedControl frame = ExpectedPage(pageName);
  ASSERT_EQ(frame.kind, "page") << pageName << " is not in the expected layout";
  EXPECT_EQ(page.windowTitle(), ToQString(*frame.text));
  EXPECT_EQ(page.size(), ToPixels(frame.rect).size());
  const std::vector<ListedControl> rows = ExpectedControls(pageName);
  for (const ListedControl& row : rows) {
    // A negative index marks a control without a number. Otherwise the number joins the name:
    // "Option" with index 2 is looked up as "Option_2".
    const std::string name = row.index < 0 ? row.name : row.name + "_" + std::to_string(row.index);
    SCOPED_TRACE(name);
    QWidget* control = Find<QWidget>(page, name.c_str());
    if (control == nullptr) continue;
    EXPECT_TRUE(control->inherits(QtClassOf(row.kind))) << "is a " << control->metaObject()->className();
    if (row.text) EXPECT_EQ(control->property("text").toString(), ToQString(*row.text));
    // A line is compared by its two end points in twips, not by its pixel geometry. With left 100
    // and width 50, its end must lie at 150.
    if (auto* line = qobject_cast<PageLine*>(control)) {
      EXPECT_EQ(line->fromTwips(), (TwipsPoint{row.rect.left, row.rect.top}));
      EXPECT_EQ(line->toTwips(), (TwipsPoint{row.rect.left + row.rect.width, row.rect.top + row.rect.height}));
    } else {
      EXPECT_EQ(control->geometry(), ToPixels(row.rect));
    }
    EXPECT_EQ(control->font().family(), PageFontFamily());
    EXPECT_DOUBLE_EQ(control->font().pointSizeF(), row.font.points);
    EXPECT_EQ(control->font().bold(), row.font.bold);
  }
  // Each row was looked up by name above, so an equal count of direct children leaves no room for
  // an unlisted control.
  EXPECT_EQ(page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), static_cast<qsizetype>(rows.size()))
      << "a control that the page does not have";
}

std::vector<QString> FocusOrder(QWidget& page, const char* first) {
  std::vector<QString> order;
  QWidget* start = page.findChild<QWidget*>(QString::fromUtf8(first));
  // An unknown start name gives an empty list, which fails a comparison with the expected order.
  if (start == nullptr) return order;
  QWidget* widget = start;
  // The focus chain is a ring, so the walk ends on returning to the start. The test stands at the
  // bottom because it would already stop the first round.
  do {
    // The ring also passes through the page itself and through widgets that take the focus only by
    // a click; neither belongs in the Tab order.
    if (widget->focusPolicy() & Qt::TabFocus && widget->isEnabled() && widget != &page) {
      order.push_back(widget->objectName());
    }
    widget = widget->nextInFocusChain();
  } while (widget != start && widget != nullptr);
  return order;
}
