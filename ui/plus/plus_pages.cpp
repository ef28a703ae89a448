// ハコビンガー＋'s pages by id: each one's table and its form.
#include "plus_pages.h"

#include <cstdlib>

#include "plus_download_page.h"
#include "plus_images_page.h"

const PageTable& PlusPageTableOf(PageId id) {
  if (id == PageId::PlusDownload) return PlusDownloadPage::Table();
  if (id == PageId::PlusImages) return PlusImagesPage::Table();
  std::abort();  // the wizard's pages are not this window's
}

std::unique_ptr<PageForm> MakePlusForm(PageId id, PageView& view) {
  if (id == PageId::PlusDownload) return std::make_unique<PlusDownloadPage>(view);
  if (id == PageId::PlusImages) return std::make_unique<PlusImagesPage>(view);
  std::abort();
}
