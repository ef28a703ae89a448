// Message box, clipboard, programs and the end, as the desktop offers them through Qt.
#include "qt_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

#include "module1.h"

using namespace Qt::StringLiterals;

QString MessageCaption() { return u"ファンブログハコビンガー"_s; }

void QtPlatform::ShowMessage(const QString& text) {
  QMessageBox box;
  box.setWindowTitle(MessageCaption());
  box.setIcon(QMessageBox::NoIcon);
  // Messages may hold < and &, which must show as they are.
  box.setTextFormat(Qt::PlainText);
  // A label breaks lines at LF; a CR left in would draw as a stray glyph.
  QString shown = text;
  shown.replace(u"\r\n"_s, u"\n"_s);
  box.setText(shown);
  box.setStandardButtons(QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

void QtPlatform::ClearClipboard() { QGuiApplication::clipboard()->clear(); }

void QtPlatform::SetClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

void QtPlatform::OpenDocument(QWidget* owner, const QString& address) { ::OpenDocument(owner, address); }

QString FindProgram(const QString& name) {
#ifdef _WIN32
  return QStandardPaths::findExecutable(name);
#else
  // Elsewhere Notepad's part falls to the desktop's plain-text editor, the first one installed.
  if (name.compare(u"Notepad"_s, Qt::CaseInsensitive) != 0) return QStandardPaths::findExecutable(name);
  static const QStringList editors = {u"gnome-text-editor"_s, u"gedit"_s, u"kwrite"_s, u"kate"_s, u"mousepad"_s,
                                      u"pluma"_s, u"xed"_s, u"featherpad"_s, u"leafpad"_s};
  for (const QString& editor : editors) {
    const QString path = QStandardPaths::findExecutable(editor);
    if (!path.isEmpty()) return path;
  }
  return {};
#endif
}

void QtPlatform::StartProgram(const QString& name) {
  const QString program = FindProgram(name);
  // A missing program starts nothing, as the system does when the name is not on the search path.
  if (program.isEmpty()) return;
  QProcess::startDetached(program, {});
}

void QtPlatform::EndProgram() {
  // Hidden pages take no more input; the event loop ends at its next turn and main lets the pages go.
  for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  QCoreApplication::exit(0);
}
