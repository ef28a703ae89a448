// Builds the step 5 page and binds its buttons.
#include "form6.h"

#include <QPushButton>

#include "go_to_page.h"

Form6::Form6() : Page("Form6", kPageWidthTwips, kStepHeightTwips) {
  MakeTitleLabel(this, u"手順５ャー");
  connect(MakeBackButton(this, "Command2"), &QPushButton::clicked, this, &Form6::Command2Click);
  connect(MakeNextButton(this, "Command3", u"手順６ャーへ"), &QPushButton::clicked, this, &Form6::Command3Click);
}

void Form6::Command2Click() { GoToPage(this, PageId::Form1); }
void Form6::Command3Click() { GoToPage(this, PageId::Form7); }
