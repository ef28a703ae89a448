// The final page: the import file for the destination blog and its notes.
#pragma once

#include "page_form.h"
#include "target_blog.h"

class Form8 final : public PageForm {
 public:
  explicit Form8(PageView& view) : PageForm(PageId::Form8, view) {}

  static const PageTable& Table();

  void Click(std::string_view control, int index) override;

  void Command3Click();
  void Command4Click();
  void Command2Click();
  void Command1Click();

 private:
  // Read from the option buttons at the moment of each click.
  TargetBlog SelectedTarget() const;
};
