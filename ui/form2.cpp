// Builds the step 1 page and binds its buttons.
#include "form2.h"

#include <QPushButton>

#include "go_to_page.h"

Form2::Form2() : Page("Form2", kPageWidthTwips, kStepHeightTwips) {
  MakeTitleLabel(this, u"手順１ャー");
  connect(MakeBackButton(this, "Command2"), &QPushButton::clicked, this, &Form2::Command2Click);
  connect(MakeNextButton(this, "Command1", u"手順２ャーへ"), &QPushButton::clicked, this, &Form2::Command1Click);
}

void Form2::Command2Click() { GoToPage(this, PageId::Form1); }
void Form2::Command1Click() { GoToPage(this, PageId::Form3); }
