// The main menu: a button for every step and the final page, the bonus message and the exit.
#pragma once

#include "look.h"

class Form1 final : public Page {
  Q_OBJECT

 public:
  Form1();

 private:
  void Command1Click();
  void Command2Click();
  void Command3Click();
  void Command4Click();
  void Command5Click();
  void Command6Click();
  void Command7Click();
  void Command8Click();
  void Command9Click();
};

// The text of the bonus message.
QString BonusMessage();
