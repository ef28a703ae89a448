// Step 2 page: the export template in an editable box, copied to the clipboard with one click.
#pragma once

#include <string>

#include "page_form.h"

class Form3 final : public PageForm {
 public:
  explicit Form3(PageView& view) : PageForm(PageId::Form3, view) {}

  static const PageTable& Table();

  // Turns the template's placeholders into blanks, once, before the page is first seen.
  void Load() override;
  void Click(std::string_view control, int index) override;

  void Command1Click();
  void Command2Click();
  void Command3Click();
};

// The message after the copy.
std::string CopiedMessage();
