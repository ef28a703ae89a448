// Step 5 page: fetching the blog from its top page and finding the downloaded article files.
#pragma once

#include "page_form.h"

class Form6 final : public PageForm {
 public:
  explicit Form6(PageView& view) : PageForm(PageId::Form6, view) {}

  static const PageTable& Table();

  void Click(std::string_view control, int index) override;

  void Command2Click();
  void Command3Click();
};
