// The desktop services of a real run, built on Qt.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "platform.h"

class QtPlatform final : public Platform {
 public:
  using Platform::ShowMessage;
  void ShowMessage(std::string_view text, std::string_view details) override;
  bool Ask(std::string_view text) override;
  void ClearClipboard() override;
  void SetClipboardText(std::string_view text) override;
  void OpenDocument(WindowHandle owner, std::string_view address) override;
  void StartProgram(std::string_view name) override;
  void EndProgram() override;
};

// The caption of every message box.
QString MessageCaption();
// The program that StartProgram runs for a command name, or an empty string when none is found.
QString FindProgram(const QString& name);

// A program to start, with its arguments, run directly with no shell in between.
struct ProgramLaunch {
  QString program;
  QStringList arguments;

  bool operator==(const ProgramLaunch&) const = default;
};

// The desktop's default application for plain text, started with no file: the desktop entry that
// `xdg-mime query default text/plain` names, found in the XDG data folders, its Exec line split
// into program and arguments. None when any of that is missing or the entry needs a terminal.
std::optional<ProgramLaunch> DefaultTextEditor();
