// Step 4 page: starting a page fetch in the website downloader, with a picture of its menu.
#pragma once

#include "page_form.h"

class Form5 final : public PageForm {
 public:
  explicit Form5(PageView& view) : PageForm(PageId::Form5, view) {}

  static const PageTable& Table();

  void Click(std::string_view control, int index) override;

  void Command2Click();
  void Command3Click();
};
