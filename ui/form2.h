// Step 1 page: backing up the single-article template into Notepad.
#pragma once

#include "page_form.h"

class Form2 final : public PageForm {
 public:
  explicit Form2(PageView& view) : PageForm(PageId::Form2, view) {}

  static const PageTable& Table();

  void Click(std::string_view control, int index) override;

  void Command4Click();
  void Command3Click();
  void Command2Click();
  void Command1Click();
};
