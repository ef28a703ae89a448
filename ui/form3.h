// Step 2 page: the export template in an editable box, copied to the clipboard with one click.
#pragma once

#include "look.h"

class QPlainTextEdit;

class Form3 final : public Page {
  Q_OBJECT

 public:
  Form3();

  // Turns the template's placeholders into blanks, once, before the page is first seen.
  void Load() override;

  // The box's whole text as the user sees it, lines joined with CR LF.
  QString Text1Text() const;

 private:
  void Command1Click();
  void Command2Click();
  void Command3Click();

  void SetText1Text(const QString& text);

  QPlainTextEdit* text1_;
};

// The message after the copy.
QString CopiedMessage();
