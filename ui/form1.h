// The main menu: a button for every step and the final page, the bonus message and the exit.
#pragma once

#include <string>

#include "page_form.h"

class Form1 final : public PageForm {
 public:
  explicit Form1(PageView& view) : PageForm(PageId::Form1, view) {}

  static const PageTable& Table();

  void Click(std::string_view control, int index) override;

  void Command1Click();
  void Command2Click();
  void Command3Click();
  void Command4Click();
  void Command5Click();
  void Command6Click();
  void Command7Click();
  void Command8Click();
  void Command9Click();
};

// The text of the bonus message.
std::string BonusMessage();
