// Builds the step 4 page and binds its buttons.
#include "form5.h"

#include <QPushButton>

#include "go_to_page.h"

Form5::Form5() : Page("Form5", kPageWidthTwips, kStepHeightTwips) {
  MakeTitleLabel(this, u"手順４ャー");
  connect(MakeBackButton(this, "Command2"), &QPushButton::clicked, this, &Form5::Command2Click);
  connect(MakeNextButton(this, "Command3", u"手順５ャーへ"), &QPushButton::clicked, this, &Form5::Command3Click);
}

void Form5::Command2Click() { GoToPage(this, PageId::Form1); }
void Form5::Command3Click() { GoToPage(this, PageId::Form6); }
