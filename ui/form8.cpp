// Builds the final page and binds its buttons.
#include "form8.h"

#include <QPushButton>

#include "go_to_page.h"
#include "platform.h"

Form8::Form8() : Page("Form8", kPageWidthTwips, kStepHeightTwips) {
  MakeTitleLabel(this, u"ハコビンガー");
  connect(MakeBackButton(this, "Command2"), &QPushButton::clicked, this, &Form8::Command2Click);
  connect(MakeNextButton(this, "Command1", u"終わりャー"), &QPushButton::clicked, this, &Form8::Command1Click);
}

void Form8::Command2Click() { GoToPage(this, PageId::Form1); }
void Form8::Command1Click() { CurrentPlatform().EndProgram(); }
