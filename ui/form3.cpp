// Builds the step 2 page and binds its buttons.
#include "form3.h"

#include <QPushButton>

#include "go_to_page.h"

Form3::Form3() : Page("Form3", kPageWidthTwips, kStepHeightTwips) {
  MakeTitleLabel(this, u"手順２ャー");
  connect(MakeBackButton(this, "Command2"), &QPushButton::clicked, this, &Form3::Command2Click);
  connect(MakeNextButton(this, "Command1", u"手順３ャーへ"), &QPushButton::clicked, this, &Form3::Command1Click);
}

void Form3::Command2Click() { GoToPage(this, PageId::Form1); }
void Form3::Command1Click() { GoToPage(this, PageId::Form4); }
