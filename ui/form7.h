// Step 6 page: dropping the downloaded pages and merging them.
#pragma once

#include "look.h"

class Form7 final : public Page {
  Q_OBJECT

 public:
  Form7();

 private:
  void Command2Click();
  void Command3Click();
};
