// Step 6 page: dropping the downloaded pages and merging them.
#pragma once

#include "archive_page_list.h"
#include "page_form.h"

class Form7 final : public PageForm {
 public:
  explicit Form7(PageView& view) : PageForm(PageId::Form7, view) {}

  static const PageTable& Table();

  void Click(std::string_view control, int index) override;
  void DragDrop(std::string_view control, const DropData& drop) override;
  void DeleteKey(std::string_view control) override;
  const ArchivePageList* ListOf(std::string_view control) const override;

  void List1DragDrop(const DropData& drop);
  void List1DeleteKey();
  void Command1Click();
  void Command2Click();
  void Command3Click();

 private:
  // The run's list of dropped pages; the page lives as long as the run, and so does the list.
  ArchivePageList pages_;
};
