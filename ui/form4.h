// Step 3 page: pasting the export template, saving, and fetching the website downloader.
#pragma once

#include "page_form.h"

class Form4 final : public PageForm {
 public:
  explicit Form4(PageView& view) : PageForm(PageId::Form4, view) {}

  static const PageTable& Table();

  void Click(std::string_view control, int index) override;

  void Command1Click();
  void Command2Click();
  void Command3Click();
};
