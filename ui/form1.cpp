// The main menu's nine buttons in two columns, and their moves, the bonus and the end.
#include "form1.h"

#include "message.h"

namespace {
// Describes the menu page as a table and turns a button's click into a page move, a message or the
// end of the program. Click passes the control's name to DispatchClick with kClicks, which pairs
// names with handlers. The page itself keeps no state.
constexpr int kButtonWidth = 2055;
// Columns start at 120 and 2520 and rows are 960 apart, so 2055 by 615 leaves a gap of 345 both
// ways. Left 1320 centres the exit button under the two columns.
constexpr int kButtonHeight = 615;

Control MenuButton(std::string_view name, std::string caption, int left, int top, FontSpec font, int tabIndex) {
  return ButtonRow(name, std::move(caption), {left, top, kButtonWidth, kButtonHeight}, font, tabIndex);
}

// These names must match the ones given to MenuButton in Table; the two lists are tied only by the
// strings.
constexpr ClickHandler<Form1> kClicks[] = {
    {"Command1", &Form1::Command1Click}, {"Command2", &Form1::Command2Click}, {"Command3", &Form1::Command3Click},
    {"Command4", &Form1::Command4Click}, {"Command5", &Form1::Command5Click}, {"Command6", &Form1::Command6Click},
    {"Command7", &Form1::Command7Click}, {"Command8", &Form1::Command8Click}, {"Command9", &Form1::Command9Click},
};
}  // namespace

std::string BonusMessage() {
  return JoinMessageLines({"引っ越し! 引っ越し! さっさと引っ越し! しばくぞ!!!", "", "おまけ？　これだけよ。文句ある？"});
}

const PageTable& Form1::Table() {
  // The focus runs by number: the six steps, おまけ, 終わりャー, then ハコビンガー.
  static const PageTable table{
      "Form1",
      kPageWidthTwips,
      kMenuHeightTwips,
      {
          TitleLabel("ファンブログハコビンガー"),
          MenuButton("Command1", "手順１ャー", 120, 840, kButtonFont, 0),
          MenuButton("Command2", "手順２ャー", 2520, 840, kButtonFont, 1),
          MenuButton("Command3", "手順３ャー", 120, 1800, kButtonFont, 2),
          MenuButton("Command4", "手順４ャー", 2520, 1800, kButtonFont, 3),
          MenuButton("Command5", "手順５ャー", 120, 2760, kButtonFont, 4),
          MenuButton("Command6", "手順６ャー", 2520, 2760, kButtonFont, 5),
          MenuButton("Command7", "おまけ", 2520, 3720, kSmallFont, 6),
          MenuButton("Command8", "終わりャー", 1320, 4680, kButtonFont, 7),
          MenuButton("Command9", "ハコビンガー", 120, 3720, kButtonFont, 8),
      },
  };
  // Built on the first call; later calls return the same object, so the reference stays valid.
  return table;
}

void Form1::Click(std::string_view control, int) { DispatchClick(*this, kClicks, control); }

// Page numbers run one ahead of the buttons: Command1 opens Form2, Command6 opens Form7. Command9
// breaks the pattern and opens Form8.
void Form1::Command1Click() { GoToPage(this, PageId::Form2); }
void Form1::Command2Click() { GoToPage(this, PageId::Form3); }
void Form1::Command3Click() { GoToPage(this, PageId::Form4); }
void Form1::Command4Click() { GoToPage(this, PageId::Form5); }
void Form1::Command5Click() { GoToPage(this, PageId::Form6); }
void Form1::Command6Click() { GoToPage(this, PageId::Form7); }
void Form1::Command9Click() { GoToPage(this, PageId::Form8); }

void Form1::Command7Click() { CurrentPlatform().ShowMessage(BonusMessage()); }

void Form1::Command8Click() { CurrentPlatform().EndProgram(); }
