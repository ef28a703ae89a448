// Shared fixtures and checks of the page tests.
#include "gui_test_support.h"

#include <QApplication>
#include <QFont>

#include <ostream>

void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

QtShell& TestShell() {
  static QtShell shell;
  return shell;
}

QtPage* ExistingPage(PageId id) { return TestShell().ExistingPage(id); }

void DestroyPages() { TestShell().DestroyPages(); }

void PagesTest::SetUp() {
  SetCurrentShell(TestShell());
  DestroyPages();
  SetCurrentPlatform(platform_);
}

void PagesTest::TearDown() { DestroyPages(); }

QtPage& PagesTest::Open(PageId id) {
  GoToPage(nullptr, id);
  return *ExistingPage(id);
}

std::vector<QString> PagesTest::VisiblePages() {
  std::vector<QString> names;
  for (int number = 1; number <= 8; ++number) {
    QtPage* page = ExistingPage(static_cast<PageId>(number));
    if (page != nullptr && page->isVisible()) names.push_back(page->objectName());
  }
  return names;
}

void ExpectControls(QWidget& page, std::span<const ControlRow> rows) {
  for (const ControlRow& row : rows) {
    SCOPED_TRACE(row.name);
    QWidget* control = Find<QWidget>(page, row.name);
    if (control == nullptr) continue;
    EXPECT_TRUE(control->inherits(row.kind)) << "is a " << control->metaObject()->className();
    if (!row.text.isNull()) {
      const char* property = control->metaObject()->indexOfProperty("plainText") >= 0 ? "plainText" : "text";
      EXPECT_EQ(control->property(property).toString(), row.text.toString());
    }
    EXPECT_EQ(control->geometry(), ToPixels(row.rect));
    const FontSpec font = row.font.value_or(kPageDefaultFont);
    EXPECT_EQ(control->font().family(), PageFontFamily());
    EXPECT_DOUBLE_EQ(control->font().pointSizeF(), font.points);
    EXPECT_EQ(control->font().bold(), font.bold);
  }
}

std::vector<QString> FocusOrder(QWidget& page, const char* first) {
  std::vector<QString> order;
  QWidget* start = page.findChild<QWidget*>(QString::fromUtf8(first));
  if (start == nullptr) return order;
  QWidget* widget = start;
  do {
    if (widget->focusPolicy() & Qt::TabFocus && widget->isEnabled() && widget != &page) {
      order.push_back(widget->objectName());
    }
    widget = widget->nextInFocusChain();
  } while (widget != start && widget != nullptr);
  return order;
}
