// Step 4 page: starting the download with GetHTMLW.
#pragma once

#include "look.h"

class Form5 final : public Page {
  Q_OBJECT

 public:
  Form5();

 private:
  void Command2Click();
  void Command3Click();
};
