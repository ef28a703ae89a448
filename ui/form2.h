// Step 1 page: backing up the single-article template into Notepad.
#pragma once

#include "look.h"

class Form2 final : public Page {
  Q_OBJECT

 public:
  Form2();

 private:
  void Command2Click();
  void Command1Click();
};
