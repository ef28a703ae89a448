// The second page of ハコビンガー＋: the merged file's images fetched into one flat folder, then the import file pointed at the uploaded copies.
#pragma once

#include "page_form.h"

// The folder, in the working folder, that the images go to, flat, ready for the destination's upload form.
inline constexpr std::string_view kImageFolderName = "画像";

class PlusImagesPage final : public PageForm {
 public:
  explicit PlusImagesPage(PageView& view) : PageForm(PageId::PlusImages, view) {}

  static const PageTable& Table();

  void Click(std::string_view control, int index) override;

  void Command5Click();  // 戻る
  void Command6Click();  // 終わりャー
};
