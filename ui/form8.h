// The final page: the import file for the destination blog and its notes.
#pragma once

#include "look.h"

class Form8 final : public Page {
  Q_OBJECT

 public:
  Form8();

 private:
  void Command2Click();
  void Command1Click();
};
