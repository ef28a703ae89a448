// Parses desktop entries far enough to find the command they start.
#include "desktop_entry.h"

#include <QFile>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// The escapes of a desktop entry's string values: \s, \n, \t, \r and \\.
QString UnescapeValue(const QString& value) {
  QString out;
  out.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value.at(i);
    if (c != u'\\' || i + 1 == value.size()) {
      out.append(c);
      continue;
    }
    const QChar next = value.at(++i);
    if (next == u's') out.append(u' ');
    else if (next == u'n') out.append(u'\n');
    else if (next == u't') out.append(u'\t');
    else if (next == u'r') out.append(u'\r');
    else if (next == u'\\') out.append(u'\\');
    else out.append(c).append(next);  // for the Exec quoting below to read
  }
  return out;
}

bool IsTrue(const QString& value) { return value.trimmed() == u"true"_s; }

}  // namespace

std::optional<QStringList> SplitExecLine(const QString& exec) {
  QStringList words;
  QString word;
  bool inWord = false;
  bool quoted = false;
  bool namesAFile = false;  // the word holds a file or address field code
  const auto endWord = [&] {
    // A word made for the file that is not given, or of nothing but field codes, goes with them.
    if (inWord && !namesAFile && !word.isEmpty()) words.append(word);
    word.clear();
    inWord = false;
    namesAFile = false;
  };
  for (qsizetype i = 0; i < exec.size(); ++i) {
    const QChar c = exec.at(i);
    if (quoted) {
      if (c == u'"') {
        quoted = false;
      } else if (c == u'\\' && i + 1 < exec.size()) {
        word.append(exec.at(++i));
      } else {
        word.append(c);
      }
      continue;
    }
    if (c == u' ' || c == u'\t') {
      endWord();
      continue;
    }
    inWord = true;
    if (c == u'"') {
      quoted = true;
    } else if (c == u'%' && i + 1 < exec.size()) {
      // "%%" is a percent sign; the other field codes stand for what this start has none of.
      const QChar code = exec.at(++i);
      if (code == u'%') word.append(u'%');
      else if (u"fFuUdDnNvm"_s.contains(code)) namesAFile = true;
    } else {
      word.append(c);
    }
  }
  if (quoted) return std::nullopt;
  endWord();
  return words;
}

std::optional<DesktopEntryCommand> ParseDesktopEntry(const QString& text) {
  DesktopEntryCommand command;
  std::optional<QString> exec;
  bool inMainGroup = false;
  for (const QString& rawLine : text.split(u'\n')) {
    const QString line = rawLine.trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    if (line.startsWith(u'[')) {
      inMainGroup = line == u"[Desktop Entry]"_s;
      continue;
    }
    if (!inMainGroup) continue;
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0) continue;
    const QString key = line.left(equals).trimmed();
    const QString value = line.mid(equals + 1).trimmed();
    if (key == u"Exec"_s) exec = value;
    else if (key == u"Terminal"_s) command.terminal = IsTrue(value);
    else if (key == u"Hidden"_s) command.hidden = IsTrue(value);
  }
  if (!exec) return std::nullopt;
  const std::optional<QStringList> words = SplitExecLine(UnescapeValue(*exec));
  if (!words || words->isEmpty()) return std::nullopt;
  command.words = *words;
  return command;
}

QString FindDesktopEntry(const QString& id) {
  if (id.isEmpty() || id.startsWith(u'.') || id.contains(u'/') || id.contains(u'\\') ||
      !id.endsWith(u".desktop"_s)) {
    return {};
  }
  // An ID names applications/a/b.desktop as a-b.desktop.
  QStringList candidates = {id};
  if (id.contains(u'-')) candidates.append(QString(id).replace(u'-', u'/'));
  for (const QString& candidate : candidates) {
    const QString path = QStandardPaths::locate(QStandardPaths::GenericDataLocation, u"applications/"_s + candidate);
    if (!path.isEmpty()) return path;
  }
  return {};
}
