// Step 3 page: pasting the template and fetching the website downloader.
#pragma once

#include "look.h"

class Form4 final : public Page {
  Q_OBJECT

 public:
  Form4();

 private:
  void Command2Click();
  void Command3Click();
};
