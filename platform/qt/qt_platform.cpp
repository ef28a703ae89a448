// Message box, clipboard, programs and the end, as the desktop offers them through Qt.
#include "qt_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

#include "desktop_entry.h"
#include "message_caption.h"
#include "qt_text.h"

using namespace Qt::StringLiterals;

QString MessageCaption() { return ToQString(kMessageCaption); }

namespace {
// A label breaks lines at LF; a CR left in would draw as a stray glyph.
QString ShownText(std::string_view text) { return ToQString(text).replace(u"\r\n"_s, u"\n"_s); }

// The program's caption, no icon, and the text as it is: messages may hold < and &.
void SetUpBox(QMessageBox& box, std::string_view text) {
  box.setWindowTitle(MessageCaption());
  box.setIcon(QMessageBox::NoIcon);
  box.setTextFormat(Qt::PlainText);
  box.setText(ShownText(text));
}
}  // namespace

void QtPlatform::ShowMessage(std::string_view text, std::string_view details) {
  QMessageBox box;
  SetUpBox(box, text);
  // Behind the box's "Show Details..." button; the message itself stays as it is.
  if (!details.empty()) box.setDetailedText(ShownText(details));
  box.setStandardButtons(QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

bool QtPlatform::Ask(std::string_view text) {
  QMessageBox box;
  SetUpBox(box, text);
  QPushButton* yes = box.addButton(u"はい"_s, QMessageBox::YesRole);
  QPushButton* no = box.addButton(u"いいえ"_s, QMessageBox::NoRole);
  // Enter or Esc keeps the job going: only a deliberate はい stops it.
  box.setDefaultButton(no);
  box.setEscapeButton(no);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  return box.clickedButton() == yes;
}

void QtPlatform::ClearClipboard() { QGuiApplication::clipboard()->clear(); }

void QtPlatform::SetClipboardText(std::string_view text) { QGuiApplication::clipboard()->setText(ToQString(text)); }

void QtPlatform::OpenDocument(WindowHandle owner, std::string_view address) {
  static_cast<void>(owner);
  QDesktopServices::openUrl(QUrl(ToQString(address)));
}

QString FindProgram(const QString& name) {
  // Notepad's part falls to the desktop's plain-text editor, the first one installed.
  if (name.compare(u"Notepad"_s, Qt::CaseInsensitive) != 0) return QStandardPaths::findExecutable(name);
  static const QStringList editors = {u"gnome-text-editor"_s, u"gedit"_s, u"kwrite"_s, u"kate"_s, u"mousepad"_s,
                                      u"pluma"_s, u"xed"_s, u"featherpad"_s, u"leafpad"_s};
  for (const QString& editor : editors) {
    const QString path = QStandardPaths::findExecutable(editor);
    if (!path.isEmpty()) return path;
  }
  return {};
}

namespace {
constexpr int kQueryTimeoutMs = 5000;

// The desktop entry ID that xdg-mime gives as the default for plain text, or empty.
QString DefaultTextEntryId() {
  const QString xdgMime = QStandardPaths::findExecutable(u"xdg-mime"_s);
  if (xdgMime.isEmpty()) return {};
  QProcess query;
  query.setProcessChannelMode(QProcess::SeparateChannels);
  query.start(xdgMime, {u"query"_s, u"default"_s, u"text/plain"_s}, QIODevice::ReadOnly);
  if (!query.waitForFinished(kQueryTimeoutMs)) {
    query.kill();
    query.waitForFinished(kQueryTimeoutMs);
    return {};
  }
  if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return {};
  return QString::fromUtf8(query.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
}

// The word names the program itself or a program on the search path.
QString ResolveProgram(const QString& word) {
  if (!word.contains(u'/')) return QStandardPaths::findExecutable(word);
  const QFileInfo file(word);
  return file.isAbsolute() && file.isFile() && file.isExecutable() ? word : QString();
}
}  // namespace

std::optional<ProgramLaunch> DefaultTextEditor() {
  const QString entry = FindDesktopEntry(DefaultTextEntryId());
  if (entry.isEmpty()) return std::nullopt;
  QFile file(entry);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const std::optional<DesktopEntryCommand> command = ParseDesktopEntry(QString::fromUtf8(file.readAll()));
  // A terminal program started without one would show nothing.
  if (!command || command->terminal || command->hidden) return std::nullopt;
  const QString program = ResolveProgram(command->words.front());
  if (program.isEmpty()) return std::nullopt;
  return ProgramLaunch{program, command->words.mid(1)};
}

void QtPlatform::StartProgram(std::string_view name) {
  const QString program = FindProgram(ToQString(name));
  if (!program.isEmpty()) {
    QProcess::startDetached(program, {});
    return;
  }
  // None of the known editors: the desktop's own choice for plain text, if it has one.
  if (ToQString(name).compare(u"Notepad"_s, Qt::CaseInsensitive) == 0) {
    if (const std::optional<ProgramLaunch> editor = DefaultTextEditor()) {
      QProcess::startDetached(editor->program, editor->arguments);
    }
  }
  // Otherwise nothing starts, as the system does when the name is not on the search path.
}

void QtPlatform::EndProgram() {
  // Hidden pages take no more input; the event loop ends at its next turn and main lets the pages go.
  for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  QCoreApplication::exit(0);
}
