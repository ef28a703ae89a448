// The step 4 page: the downloader's main window with its 取得 menu open, and two steps.
#include "form5.h"

namespace {
constexpr ClickHandler<Form5> kClicks[] = {
    {"Command2", &Form5::Command2Click},
    {"Command3", &Form5::Command3Click},
};
}  // namespace

const PageTable& Form5::Table() {
  static const PageTable table{
      "Form5",
      kPageWidthTwips,
      kStepHeightTwips,
      {
          TitleLabel("手順４ャー"),
          // Shown at its own size from the top left, never scaled.
          {.name = "Image1", .kind = ControlKind::Image, .rect = {0, 540, 4845, 3600}, .picture = "step4"},
          StepLabelRow("Label6", "１．左上の\"取得\"をクリック", {0, 4200, 4695, 255}, kStepFont),
          StepLabelRow("Label2", "２．\"WebPage取得\"をクリック", {0, 4560, 4695, 255}, kStepFont),
          BackButtonRow("Command2", 0),
          NextButtonRow("Command3", "手順５ャーへ", 1),
      },
  };
  return table;
}

void Form5::Click(std::string_view control, int) { DispatchClick(*this, kClicks, control); }

void Form5::Command2Click() { GoToPage(this, PageId::Form1); }
void Form5::Command3Click() { GoToPage(this, PageId::Form6); }
