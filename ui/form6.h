// Step 5 page: finding the downloaded article files.
#pragma once

#include "look.h"

class Form6 final : public Page {
  Q_OBJECT

 public:
  Form6();

 private:
  void Command2Click();
  void Command3Click();
};
