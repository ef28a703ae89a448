// One control of a Windows page as the shell makes it: the Windows kind, text, place in twips, font and flags.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

enum class NativeKind { Label, Button, TextBox, ListBox, OptionButton, Line, Picture };

struct NativeControl {
  std::string name;  // "Command1", "Option1_2" ...
  NativeKind kind = NativeKind::Label;
  std::wstring text;
  // Twips: left, top, width, height; a line runs from (left, top) to (left + width, top + height).
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  double points = 9.0;
  bool bold = false;
  std::optional<COLORREF> color;  // text colour of a label
  bool centred = false;
  bool locked = false;       // a text box the user can select in but not change
  bool scrollBars = false;   // a text box with both scroll bars and no wrapping
  bool enabled = true;
  bool groupStart = false;   // the first option button of a group
  int picture = 0;           // the PNG resource of a picture
  int tabIndex = -1;         // the place in the focus order; -1 takes no focus
};
