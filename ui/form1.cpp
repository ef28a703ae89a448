// Lays out the main menu's nine buttons in two columns and binds them to the moves, the bonus and the end.
#include "form1.h"

#include <QPushButton>

#include <array>

#include "go_to_page.h"
#include "platform.h"

using namespace Qt::StringLiterals;

namespace {
struct MenuButton {
  const char* name;
  QStringView caption;
  int left;
  int top;
  FontSpec font;
  void (Form1::*click)();
};

constexpr int kButtonWidth = 2055;
constexpr int kButtonHeight = 615;
}  // namespace

QString BonusMessage() {
  return u"引っ越し! 引っ越し! さっさと引っ越し! しばくぞ!!!"_s + u"\r\n"_s + u"\r\n"_s +
         u"おまけ？　これだけよ。文句ある？"_s;
}

Form1::Form1() : Page("Form1", kPageWidthTwips, kMenuHeightTwips) {
  MakeTitleLabel(this, u"ファンブログハコビンガー");

  // In focus order, which runs by number: the six steps, おまけ, 終わりャー, then ハコビンガー.
  const std::array<MenuButton, 9> buttons = {{
      {"Command1", u"手順１ャー", 120, 840, kButtonFont, &Form1::Command1Click},
      {"Command2", u"手順２ャー", 2520, 840, kButtonFont, &Form1::Command2Click},
      {"Command3", u"手順３ャー", 120, 1800, kButtonFont, &Form1::Command3Click},
      {"Command4", u"手順４ャー", 2520, 1800, kButtonFont, &Form1::Command4Click},
      {"Command5", u"手順５ャー", 120, 2760, kButtonFont, &Form1::Command5Click},
      {"Command6", u"手順６ャー", 2520, 2760, kButtonFont, &Form1::Command6Click},
      {"Command7", u"おまけ", 2520, 3720, kSmallFont, &Form1::Command7Click},
      {"Command8", u"終わりャー", 1320, 4680, kButtonFont, &Form1::Command8Click},
      {"Command9", u"ハコビンガー", 120, 3720, kButtonFont, &Form1::Command9Click},
  }};
  QPushButton* previous = nullptr;
  for (const MenuButton& entry : buttons) {
    QPushButton* button =
        MakeButton(this, entry.name, entry.caption, {entry.left, entry.top, kButtonWidth, kButtonHeight}, entry.font);
    connect(button, &QPushButton::clicked, this, entry.click);
    if (previous != nullptr) setTabOrder(previous, button);
    previous = button;
  }
  findChild<QPushButton*>(u"Command1"_s)->setFocus();
}

void Form1::Command1Click() { GoToPage(this, PageId::Form2); }
void Form1::Command2Click() { GoToPage(this, PageId::Form3); }
void Form1::Command3Click() { GoToPage(this, PageId::Form4); }
void Form1::Command4Click() { GoToPage(this, PageId::Form5); }
void Form1::Command5Click() { GoToPage(this, PageId::Form6); }
void Form1::Command6Click() { GoToPage(this, PageId::Form7); }
void Form1::Command9Click() { GoToPage(this, PageId::Form8); }

void Form1::Command7Click() { CurrentPlatform().ShowMessage(BonusMessage()); }

void Form1::Command8Click() { CurrentPlatform().EndProgram(); }
