// The wizard's eight pages by id: each one's table and its form.
#include <cstdlib>

#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "form5.h"
#include "form6.h"
#include "form7.h"
#include "form8.h"
#include "go_to_page.h"

// Maps each wizard page id to its table and to a new form. A shell reaches both functions through
// kWizardPages: the table to build the window from, the form to handle its events. A new wizard
// page needs a case in both switches, and default keeps the compiler from warning of a missing
// one.
const PageTable& PageTableOf(PageId id) {
  switch (id) {
    case PageId::Form1: return Form1::Table();
    case PageId::Form2: return Form2::Table();
    case PageId::Form3: return Form3::Table();
    case PageId::Form4: return Form4::Table();
    case PageId::Form5: return Form5::Table();
    case PageId::Form6: return Form6::Table();
    case PageId::Form7: return Form7::Table();
    case PageId::Form8: return Form8::Table();
    default: break;
  }
  std::abort();  // the second window's pages have a catalogue of their own
}

// The form keeps view by reference, so the view must outlive it.
std::unique_ptr<PageForm> MakeForm(PageId id, PageView& view) {
  switch (id) {
    case PageId::Form1: return std::make_unique<Form1>(view);
    case PageId::Form2: return std::make_unique<Form2>(view);
    case PageId::Form3: return std::make_unique<Form3>(view);
    case PageId::Form4: return std::make_unique<Form4>(view);
    case PageId::Form5: return std::make_unique<Form5>(view);
    case PageId::Form6: return std::make_unique<Form6>(view);
    case PageId::Form7: return std::make_unique<Form7>(view);
    case PageId::Form8: return std::make_unique<Form8>(view);
    default: break;
  }
  std::abort();
}
