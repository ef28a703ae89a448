// Step 4 page: starting a page fetch in the website downloader, with a picture of its menu.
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
