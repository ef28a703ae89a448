// Keeps the eight pages for the whole run and moves between them.
#include "go_to_page.h"

#include <QWidget>

#include <array>
#include <memory>

#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "form5.h"
#include "form6.h"
#include "form7.h"
#include "form8.h"

namespace {
std::array<std::unique_ptr<Page>, 8>& Pages() {
  static std::array<std::unique_ptr<Page>, 8> pages;
  return pages;
}

std::unique_ptr<Page>& Slot(PageId id) { return Pages().at(static_cast<std::size_t>(id) - 1); }

std::unique_ptr<Page> MakePage(PageId id) {
  switch (id) {
    case PageId::Form1: return std::make_unique<Form1>();
    case PageId::Form2: return std::make_unique<Form2>();
    case PageId::Form3: return std::make_unique<Form3>();
    case PageId::Form4: return std::make_unique<Form4>();
    case PageId::Form5: return std::make_unique<Form5>();
    case PageId::Form6: return std::make_unique<Form6>();
    case PageId::Form7: return std::make_unique<Form7>();
    case PageId::Form8: return std::make_unique<Form8>();
  }
  return nullptr;
}
}  // namespace

void GoToPage(QWidget* from, PageId to) {
  if (from != nullptr) from->window()->hide();
  std::unique_ptr<Page>& slot = Slot(to);
  if (!slot) {
    slot = MakePage(to);
    slot->Load();
  }
  slot->show();
  slot->activateWindow();
}

Page* ExistingPage(PageId id) { return Slot(id).get(); }

void DestroyPages() {
  for (std::unique_ptr<Page>& page : Pages()) page.reset();
}
