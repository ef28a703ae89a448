// Builds the step 6 page and binds its buttons.
#include "form7.h"

#include <QPushButton>

#include "go_to_page.h"

Form7::Form7() : Page("Form7", kPageWidthTwips, kStepHeightTwips) {
  MakeTitleLabel(this, u"手順６ャー");
  connect(MakeBackButton(this, "Command2"), &QPushButton::clicked, this, &Form7::Command2Click);
  connect(MakeNextButton(this, "Command3", u"ハコビンガーへ"), &QPushButton::clicked, this, &Form7::Command3Click);
}

void Form7::Command2Click() { GoToPage(this, PageId::Form1); }
void Form7::Command3Click() { GoToPage(this, PageId::Form8); }
