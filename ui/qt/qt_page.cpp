// Builds a page's widgets from its table and hands their events to the page's form.
#include "qt_page.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>

#include <algorithm>

#include "archive_page_list_model.h"
#include "file_drop_list_view.h"
#include "look.h"
#include "page_form.h"
#include "page_line.h"
#include "platform.h"
#include "qt_drop_data.h"
#include "qt_text.h"

using namespace Qt::StringLiterals;

// Builds a fixed-size window from a page table, one child widget per row, and passes clicks,
// drops, the Delete key, timer ticks and close requests to the page's form. The form reaches the
// widgets only by name: each gets its row's name as object name, with the index added where there
// is one, such as "Command1" or "Option1_2". A name that matches nothing changes nothing and reads
// as empty. The form is made before the widgets, because a list box asks it for its list, and the
// list parts are deleted before the form goes.
QString ControlObjectName(const Control& row) {
  QString name = ToQString(row.name);
  if (row.index >= 0) name += u"_%1"_s.arg(row.index);
  return name;
}

namespace {

void SetTextColor(QWidget* widget, Rgb color) {
  QPalette palette = widget->palette();
  // WindowText is the role a label paints its text with; the rest of the palette stays as
  // inherited.
  palette.setColor(QPalette::WindowText, ToQColor(color));
  widget->setPalette(palette);
}

QLabel* MakeLabel(QWidget* page, const Control& row) {
  auto* label = new QLabel(ToQString(row.caption), page);
  // Left to itself, a QLabel guesses whether its text is rich; file names or messages with angle
  // brackets must appear as written.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment((row.Has(kCentred) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
  label->setWordWrap(!row.Has(kSingleLine));
  if (row.color) SetTextColor(label, *row.color);
  return label;
}

QPlainTextEdit* MakeTextBox(QWidget* page, const Control& row) {
  auto* box = new QPlainTextEdit(page);
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Both bars are always there or never, so the text area keeps its size as the text grows.
  const Qt::ScrollBarPolicy bars = row.Has(kScrollBars) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
  box->setVerticalScrollBarPolicy(bars);
  box->setHorizontalScrollBarPolicy(bars);
  // A box without scroll bars is a field a line high: the text sits right under the frame.
  if (!row.Has(kScrollBars)) box->document()->setDocumentMargin(1);
  // Tab leaves the box for the next control, as in a system text box, and never edits the text.
  box->setTabChangesFocus(true);
  if (row.Has(kNoHideSelection)) {
    QPalette palette = box->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
      // Gives the selection its active colours also while the focus is elsewhere, so it stays
      // visible when a button is clicked.
      palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    }
    box->setPalette(palette);
  }
  if (row.Has(kLocked)) {
    box->setReadOnly(true);
    // Must follow setReadOnly, which sets the interaction flags itself and leaves selection to the
    // mouse alone; this adds the keyboard.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  }
  box->setPlainText(ToQString(row.caption));
  return box;
}

// A field of one line that the user types or pastes into; a pasted line end never splits it.
QLineEdit* MakeLineBox(QWidget* page, const Control& row) {
  auto* box = new QLineEdit(ToQString(row.caption), page);
  box->setReadOnly(row.Has(kLocked));
  return box;
}

QLabel* MakeImage(QWidget* page, const Control& row) {
  auto* picture = new QLabel(page);
  // Pictures come from the program's resources: a row with picture "a" loads ":/images/a.png".
  picture->setPixmap(QPixmap(u":/images/"_s + ToQString(row.picture) + u".png"_s));
  if (row.Has(kStretch)) {
    // The picture fills the row's rectangle, whatever its own proportions; otherwise it keeps its
    // size at the top left.
    picture->setScaledContents(true);
  } else {
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  return picture;
}

// The document keeps a line end as a paragraph separator (a soft break as a line separator); the
// raw text keeps every other character, no-break spaces included, as it stands.
QString BoxText(const QPlainTextEdit& box) {
  QString text = box.document()->toRawText();
  // Two paragraphs "a" and "b" come out as "a\r\nb", the line end the pages' texts use.
  text.replace(QChar::ParagraphSeparator, u"\r\n"_s);
  text.replace(QChar::LineSeparator, u"\r\n"_s);
  return text;
}

}  // namespace

QtPage::QtPage(PageId id, PageCatalogue catalogue)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      id_(id),
      form_(catalogue.make(id, *this)) {
  Build(catalogue.table(id));
  // Idle until the form calls StartTimer; ticks arrive on the window's own thread, so Tick may
  // touch widgets.
  timer_ = new QTimer(this);
  connect(timer_, &QTimer::timeout, this, [this] { form_->Tick(); });
}

QtPage::~QtPage() {
  // The models refer to a list that the form owns. Left to the QWidget destructor, views and
  // models would outlive form_, so they go here, views first as listParts_ holds them.
  for (QObject* part : listParts_) delete part;
}

void QtPage::Build(const PageTable& table) {
  setObjectName(ToQString(table.name));
  setWindowTitle(ToQString(table.WindowTitle()));
  setFixedSize(TwipsToPixels(table.widthTwips), TwipsToPixels(table.heightTwips));
  setFont(PageFont(kPageDefaultFont));

  std::vector<std::pair<int, QWidget*>> focusOrder;
  std::vector<QWidget*> onTop;
  for (const Control& row : table.controls) {
    QWidget* control = MakeControl(row);
    control->setObjectName(ControlObjectName(row));
    // A PageLine has already worked out its own geometry from its end points.
    if (row.kind != ControlKind::Line) control->setGeometry(ToPixels(row.rect));
    if (row.font) control->setFont(PageFont(*row.font));
    if (!row.accessibleName.empty()) control->setAccessibleName(ToQString(row.accessibleName));
    control->setEnabled(row.enabledAtStart);
    // Rows with a negative tabIndex are left out of the chain.
    if (row.tabIndex >= 0) focusOrder.emplace_back(row.tabIndex, control);
    if (row.Has(kOnTop)) onTop.push_back(control);
  }
  // Widgets made later lie above earlier ones, so raising has to wait until all of them exist.
  for (QWidget* control : onTop) control->raise();

  // Stable, so rows with the same tabIndex keep the table's order.
  std::stable_sort(focusOrder.begin(), focusOrder.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Links neighbours: for A, B, C the calls are (A, B) and (B, C). Starting at 1 also covers an
  // empty list.
  for (std::size_t i = 1; i < focusOrder.size(); ++i) setTabOrder(focusOrder[i - 1].second, focusOrder[i].second);
  // Tab passes over disabled controls by itself; the focus starts on the first that takes it.
  for (const auto& [tabIndex, control] : focusOrder) {
    if (control->isEnabled()) {
      control->setFocus();
      break;
    }
  }
}

QWidget* QtPage::MakeControl(const Control& row) {
  // The handlers below run long after this call, so each keeps its own copy of the name.
  const std::string name(row.name);
  switch (row.kind) {
    case ControlKind::Label: return MakeLabel(this, row);
    case ControlKind::CommandButton: {
      auto* button = new QPushButton(ToQString(row.caption), this);
      // -1 stands for a control without an index; only option buttons pass a real one.
      connect(button, &QPushButton::clicked, this, [this, name] { form_->Click(name, -1); });
      return button;
    }
    case ControlKind::TextBox:
      if (!row.Has(kMultiLine)) return MakeLineBox(this, row);
      return MakeTextBox(this, row);
    case ControlKind::ProgressBar: {
      auto* bar = new QProgressBar(this);
      // A range of 0 to 0 would make Qt show a moving busy bar, so an idle bar is 0 of 1.
      bar->setRange(0, 1);
      bar->setValue(0);
      bar->setTextVisible(false);
      bar->setAccessibleName(ToQString(row.caption));
      return bar;
    }
    case ControlKind::ListBox: {
      auto* list = new FileDropListView(this);
      // The form may have no list for this name; the view then stays without a model, which
      // RefreshList and SelectedRows allow for.
      const ArchivePageList* pages = form_->ListOf(row.name);
      if (pages != nullptr) {
        auto* model = new ArchivePageListModel(*pages, this);
        list->setModel(model);
        listParts_.push_back(model);
      }
      // Views go to the front and models to the back, which gives the destructor its order.
      listParts_.insert(listParts_.begin(), list);
      // The view's constructor turns drops on; the row has the last word, for both the view and
      // its viewport.
      list->setAcceptDrops(row.Has(kAcceptsFiles));
      list->viewport()->setAcceptDrops(row.Has(kAcceptsFiles));
      // The form is called within the drop event, while the mime data still exists; it must take
      // what it needs before returning.
      connect(list, &FileDropListView::dropped, this,
              [this, name](const QMimeData* mime) { form_->DragDrop(name, QtDropData(*mime)); });
      connect(list, &FileDropListView::deletePressed, this, [this, name] { form_->DeleteKey(name); });
      return list;
    }
    case ControlKind::OptionButton: {
      auto* button = new QRadioButton(ToQString(row.caption), this);
      const QString groupName = ToQString(row.name);
      // The first button of a name makes the group and the later ones join it. The group bears the
      // bare name, "Option1", while its buttons are "Option1_0" and so on.
      auto* group = findChild<QButtonGroup*>(groupName, Qt::FindDirectChildrenOnly);
      if (group == nullptr) {
        // One exclusive group that starts with nothing chosen; once a button is on, a click on it
        // cannot turn it off again.
        group = new QButtonGroup(this);
        group->setObjectName(groupName);
        group->setExclusive(true);
      }
      // The row's index becomes the button's id, which OptionValues uses as the position.
      group->addButton(button, row.index);
      const int index = row.index;
      // clicked, not toggled: the form hears of the user's choice once, and not of the other
      // button going off.
      connect(button, &QRadioButton::clicked, this, [this, name, index] { form_->Click(name, index); });
      return button;
    }
    case ControlKind::Line: return new PageLine(row.from, row.to, this);
    case ControlKind::Image: return MakeImage(this, row);
  }
  // Reached only by a kind outside the enum; Build uses the pointer unchecked, so it must not be
  // null.
  return new QWidget(this);
}

// Matches the full object name, so one option button is "Option1_0", not "Option1". Null when
// there is none; callers test for it, or pass it to qobject_cast, which gives null back.
QWidget* QtPage::FindControl(std::string_view name) const {
  return findChild<QWidget*>(ToQString(name), Qt::FindDirectChildrenOnly);
}

void QtPage::SetEnabled(std::string_view control, bool enabled) {
  if (QWidget* widget = FindControl(control)) widget->setEnabled(enabled);
}

std::string QtPage::Text(std::string_view control) const {
  QWidget* widget = FindControl(control);
  if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) return ToUtf8(BoxText(*box));
  if (auto* line = qobject_cast<QLineEdit*>(widget)) return ToUtf8(line->text());
  if (auto* label = qobject_cast<QLabel*>(widget)) return ToUtf8(label->text());
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return ToUtf8(button->text());
  return {};
}

void QtPage::SetText(std::string_view control, std::string_view text) {
  QWidget* widget = FindControl(control);
  if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) box->setPlainText(ToQString(text));
  else if (auto* line = qobject_cast<QLineEdit*>(widget)) line->setText(ToQString(text));
  else if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(ToQString(text));
  else if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(ToQString(text));
}

// One value per index, whatever order the buttons come in. With ids 0 to 3 and 2 chosen, the
// answer is false, false, true, false; with nothing chosen all are false, and an unknown group
// gives an empty list.
std::vector<bool> QtPage::OptionValues(std::string_view group) const {
  std::vector<bool> values;
  const auto* buttons = findChild<QButtonGroup*>(ToQString(group), Qt::FindDirectChildrenOnly);
  if (buttons == nullptr) return values;
  for (QAbstractButton* button : buttons->buttons()) {
    const int index = buttons->id(button);
    // A negative id would turn into a huge position in the cast below.
    if (index < 0) continue;
    if (values.size() <= static_cast<std::size_t>(index)) values.resize(static_cast<std::size_t>(index) + 1);
    values[static_cast<std::size_t>(index)] = button->isChecked();
  }
  return values;
}

void QtPage::RefreshList(std::string_view control) {
  auto* list = qobject_cast<FileDropListView*>(FindControl(control));
  if (list == nullptr) return;
  // The model's reset also clears the view's selection, so SelectedRows has to be read before
  // this.
  if (auto* model = qobject_cast<ArchivePageListModel*>(list->model())) model->Refresh();
}

std::vector<std::size_t> QtPage::SelectedRows(std::string_view control) const {
  std::vector<std::size_t> rows;
  auto* list = qobject_cast<FileDropListView*>(FindControl(control));
  if (list == nullptr || list->selectionModel() == nullptr) return rows;
  for (const QModelIndex& index : list->selectionModel()->selectedRows()) rows.push_back(static_cast<std::size_t>(index.row()));
  // Qt gives the rows in the order of selection: 7 and then 2 becomes 2, 7. The numbers are
  // positions in the form's list as it stood at the last refresh.
  std::sort(rows.begin(), rows.end());
  return rows;
}

void QtPage::SetWaitCursor(bool shown) {
  if (shown) {
    // Qt stacks override cursors for the whole program, so each call with true needs exactly one
    // with false.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
}

void QtPage::SetProgress(std::string_view control, std::uint64_t done, std::uint64_t total) {
  auto* bar = qobject_cast<QProgressBar*>(FindControl(control));
  if (bar == nullptr) return;
  // A bar counts in int: large totals go in thousandths.
  const std::uint64_t shownTotal = total == 0 ? 1 : total;
  const int full = shownTotal > 1000000 ? 1000 : static_cast<int>(shownTotal);
  // For 1,250,000 of 5,000,000, full is 1000 and the value 250. A done above the total counts as
  // the total, and rounding down keeps the bar short of full until all is done.
  const int value = static_cast<int>(std::min(done, shownTotal) * static_cast<std::uint64_t>(full) / shownTotal);
  bar->setRange(0, full);
  bar->setValue(value);
}

// On a running timer this starts the interval afresh; there is one timer per page.
void QtPage::StartTimer(std::chrono::milliseconds interval) { timer_->start(interval); }

void QtPage::StopTimer() { timer_->stop(); }

WindowHandle QtPage::Window() const { return static_cast<QWidget*>(const_cast<QtPage*>(this)); }

void QtPage::closeEvent(QCloseEvent* event) {
  // The page itself stays; ending the program takes every page with it.
  event->ignore();
  // The form may ask the user first. If the answer is no, the window is still there, because the
  // event was ignored.
  form_->CloseRequested();
}
