// The final page: the import file for the destination blog and its notes.
#pragma once

#include <array>

#include "look.h"
#include "target_blog.h"

class QButtonGroup;
class QRadioButton;

class Form8 final : public Page {
  Q_OBJECT

 public:
  Form8();

 private:
  // Read from the option buttons at the moment of each click.
  TargetBlog SelectedTarget() const;

  void Command3Click();
  void Command4Click();
  void Command2Click();
  void Command1Click();

  QButtonGroup* option1_ = nullptr;
  std::array<QRadioButton*, TargetBlogCount> option1Buttons_{};
};
