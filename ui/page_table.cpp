// The lookups of a page's table and the rows that every page shares.
#include "page_table.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Converts twips to pixels, searches a page's table and builds the control rows that pages have in
// common. The row builders rest on one another: back and next buttons go through ButtonRow, step
// labels through LabelRow, and fields not named in a row keep the defaults of Control. Each row
// holds its name as a view, so the characters behind it must outlive the row. Lengths round to the
// nearest pixel: at 96 dpi, 2000 twips are 133.33 and become 133.
int TwipsToPixels(int twips, int dpi) {
  return static_cast<int>(std::lround(static_cast<double>(twips) * dpi / kTwipsPerInch));
}

// An option button is found only with its own index, since the default of -1 fits single controls.
// The pointer leads into controls, so it holds only while that vector is neither changed nor
// destroyed.
const Control* PageTable::Find(std::string_view controlName, int index) const {
  for (const Control& control : controls) {
    if (control.name == controlName && control.index == index) return &control;
  }
  return nullptr;
}

std::vector<const Control*> PageTable::Group(std::string_view groupName) const {
  std::vector<const Control*> group;
  for (const Control& control : controls) {
    if (control.kind == ControlKind::OptionButton && control.name == groupName) group.push_back(&control);
  }
  std::sort(group.begin(), group.end(), [](const Control* a, const Control* b) { return a->index < b->index; });
  return group;
}

std::string TitleText(std::string_view title) {
  std::string text = "◆　";
  text += title;
  text += "　◆";
  return text;
}

Control TitleLabel(std::string_view title) {
  return {.name = "Label1",
          .kind = ControlKind::Label,
          .caption = TitleText(title),
          .rect = kTitleRect,
          .font = kTitleFont,
          .color = kTitleColor,
          .flags = kCentred | kSingleLine};
}

Control LabelRow(std::string_view name, std::string caption, TwipsRect rect, std::optional<FontSpec> font,
                 std::optional<Rgb> color) {
  return {.name = name,
          .kind = ControlKind::Label,
          .caption = std::move(caption),
          .rect = rect,
          .font = font,
          .color = color};
}

Control StepLabelRow(std::string_view name, std::string caption, TwipsRect rect, std::optional<FontSpec> font,
                     std::optional<Rgb> color) {
  Control row = LabelRow(name, std::move(caption), rect, font, color);
  // At 96 dpi the limit of 255 twips is 17 pixels. The flag is added with |= so that flags already
  // on the row stay.
  if (rect.height <= kOneLineLabelTwips) row.flags |= kSingleLine;
  return row;
}

Control ButtonRow(std::string_view name, std::string caption, TwipsRect rect, std::optional<FontSpec> font,
                  int tabIndex) {
  return {.name = name,
          .kind = ControlKind::CommandButton,
          .caption = std::move(caption),
          .rect = rect,
          .font = font,
          .tabIndex = tabIndex};
}

Control BackButtonRow(std::string_view name, int tabIndex) {
  return ButtonRow(name, "戻る", kBackButtonRect, kButtonFont, tabIndex);
}

Control NextButtonRow(std::string_view name, std::string caption, int tabIndex) {
  return ButtonRow(name, std::move(caption), kNextButtonRect, kButtonFont, tabIndex);
}

Control OnTop(Control row) {
  row.flags |= kOnTop;
  return row;
}
