// Reading the command of a freedesktop.org desktop entry, so a program can be started without a shell.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

struct DesktopEntryCommand {
  QStringList words;     // the Exec line split into program and arguments, field codes removed
  bool terminal = false; // Terminal=true: the program wants a terminal around it
  bool hidden = false;   // Hidden=true: the entry counts as deleted
};

// The [Desktop Entry] group's Exec, Terminal and Hidden of the entry's text; none without an Exec.
std::optional<DesktopEntryCommand> ParseDesktopEntry(const QString& text);

// The Exec value split as the desktop entry rules say: words apart at blanks, double quotes around
// a word with blanks (\" \` \$ \\ inside them). The program starts with no file, so every field
// code is left out, and a word that stands for a file or address (%f, --file=%U, ...) with it.
// None when a quote is left open.
std::optional<QStringList> SplitExecLine(const QString& exec);

// The file of a desktop entry ID ("org.gnome.TextEditor.desktop") in the XDG data folders'
// applications folders, or empty. IDs with a folder part or a leading dot are refused.
QString FindDesktopEntry(const QString& id);
