// The step 2 page: its template prepared at load, and the copy of the box's text.
#include "form3.h"

#include "export_template.h"
#include "message.h"

namespace {
constexpr ClickHandler<Form3> kClicks[] = {
    {"Command1", &Form3::Command1Click},
    {"Command2", &Form3::Command2Click},
    {"Command3", &Form3::Command3Click},
};
}  // namespace

std::string CopiedMessage() { return JoinMessageLines({"車にポピー・・・いや、", "クリップボードにコピーしましたよ。"}); }

const PageTable& Form3::Table() {
  static const PageTable table{
      "Form3",
      kPageWidthTwips,
      kStepHeightTwips,
      {
          TitleLabel("手順２ャー"),
          // The button stands on the label's row, drawn over it.
          OnTop(ButtonRow("Command3", "一発コピー", {3000, 660, 1335, 375}, std::nullopt, 0)),
          LabelRow("Label2", "下記をポピー　・・・　いや、コピー。", {0, 720, 4815, 255}, kStepFont),
          // Made holding the template as it is; the load prepares it.
          {.name = "Text1",
           .kind = ControlKind::TextBox,
           .caption = std::string(ExportTemplate),
           .rect = {0, 1140, 4750, 3495},
           .flags = kMultiLine | kScrollBars | kNoHideSelection,
           .tabIndex = 1},
          BackButtonRow("Command2", 2),
          NextButtonRow("Command1", "手順３ャーへ", 3),
      },
  };
  return table;
}

void Form3::Load() { View().SetText("Text1", PrepareTemplate(View().Text("Text1"))); }

void Form3::Click(std::string_view control, int) { DispatchClick(*this, kClicks, control); }

void Form3::Command1Click() { GoToPage(this, PageId::Form4); }

void Form3::Command2Click() { GoToPage(this, PageId::Form1); }

void Form3::Command3Click() {
  Platform& platform = CurrentPlatform();
  platform.ClearClipboard();
  platform.SetClipboardText(View().Text("Text1"));
  platform.ShowMessage(CopiedMessage());
}
