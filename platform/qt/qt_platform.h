// The desktop services of a real run, built on Qt.
#pragma once

#include "platform.h"

class QtPlatform final : public Platform {
 public:
  void ShowMessage(const QString& text) override;
  void ClearClipboard() override;
  void SetClipboardText(const QString& text) override;
  void OpenDocument(QWidget* owner, const QString& address) override;
  void StartProgram(const QString& name) override;
  void EndProgram() override;
};

// The caption of every message box.
QString MessageCaption();
// The program that StartProgram runs for a command name, or an empty string when none is found.
QString FindProgram(const QString& name);
