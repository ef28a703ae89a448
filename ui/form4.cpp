// Builds the step 3 page and binds its buttons.
#include "form4.h"

#include <QPushButton>

#include "go_to_page.h"

Form4::Form4() : Page("Form4", kPageWidthTwips, kStepHeightTwips) {
  MakeTitleLabel(this, u"手順３ャー");
  connect(MakeBackButton(this, "Command2"), &QPushButton::clicked, this, &Form4::Command2Click);
  connect(MakeNextButton(this, "Command3", u"手順４ャーへ"), &QPushButton::clicked, this, &Form4::Command3Click);
}

void Form4::Command2Click() { GoToPage(this, PageId::Form1); }
void Form4::Command3Click() { GoToPage(this, PageId::Form5); }
