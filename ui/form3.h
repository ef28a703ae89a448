// Step 2 page: the export template, ready to copy.
#pragma once

#include "look.h"

class Form3 final : public Page {
  Q_OBJECT

 public:
  Form3();

 private:
  void Command2Click();
  void Command1Click();
};
