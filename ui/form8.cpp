// The final page: the export, the notes and the two ways out.
#include "form8.h"

#include <iterator>
#include <memory>
#include <vector>

#include "failure_details.h"
#include "final_export.h"
#include "import_notes.h"

namespace {
constexpr ClickHandler<Form8> kClicks[] = {
    {"Command3", &Form8::Command3Click},
    {"Command4", &Form8::Command4Click},
    {"Command2", &Form8::Command2Click},
    {"Command1", &Form8::Command1Click},
};

Control FrameLine(std::string_view name, TwipsPoint from, TwipsPoint to) {
  return {.name = name, .kind = ControlKind::Line, .from = from, .to = to};
}

// The places of the group's elements in index order, two rows of two inside the frame; each
// element's caption is its destination's.
constexpr TwipsRect kOptionPlaces[] = {
    {240, 1320, 1695, 255},
    {2040, 1320, 1695, 255},
    {240, 1680, 1695, 255},
    {2040, 1680, 1695, 255},
};
static_assert(std::size(kOptionPlaces) == TargetBlogCount, "every destination needs a place on the page");

// The focus runs: 戻る, 終わりャー, 最後のおまじない, the options in index order, 注意事項.
constexpr int kFirstOptionTab = 3;
constexpr int kNotesTab = kFirstOptionTab + static_cast<int>(TargetBlogCount);

Control OptionRow(std::size_t index) {
  const int element = static_cast<int>(index);
  return {.name = "Option1",
          .index = element,
          .kind = ControlKind::OptionButton,
          .caption = std::string(TargetBlogRows()[index].caption),
          .rect = kOptionPlaces[index],
          .flags = index == 0 ? kGroup : kNoFlags,
          .tabIndex = kFirstOptionTab + element};
}

PageTable MakeTable() {
  PageTable table{
      "Form8",
      kPageWidthTwips,
      kStepHeightTwips,
      {
          TitleLabel("ハコビンガー"),
          LabelRow("Label2", "１．ちなみにさ、何のブログに引っ越しちゃうの？", {0, 840, 4695, 255}, kStepFont),
          FrameLine("Line2", {120, 1200}, {3840, 1200}),
          FrameLine("Line1", {120, 1200}, {120, 2040}),
          FrameLine("Line4", {3840, 1200}, {3840, 2040}),
          FrameLine("Line3", {120, 2040}, {3840, 2040}),
      },
  };
  // One group that starts with nothing chosen; once a button is on, a click on it cannot turn it
  // off again, so the page never goes back to "none".
  for (std::size_t index = 0; index < TargetBlogCount; ++index) table.controls.push_back(OptionRow(index));
  const Control rest[] = {
      LabelRow("Label3", "ここまできてなんだけど、インポート機能がないブログに引越しする場合はどうしようもないから。",
               {0, 2160, 4695, 375}, kStepFont),
      LabelRow("Label4", "ぽんすけが動作確認したのはFC2とseesaaと忍者だけだから、他のブログは出来ないかもしんない。",
               {0, 2760, 4695, 375}, kStepFont),
      ButtonRow("Command3", "最後のおまじない", {120, 3300, 2055, 375}, std::nullopt, 2),
      ButtonRow("Command4", "注意事項", {2520, 3300, 2055, 375}, std::nullopt, kNotesTab),
      LabelRow("Label5",
               "２．最後のおまじないが終わったら、この\"ファンブログハコビンガー\"があるところにdivorez_uvodez.txtがあるから、それを各ブログでインポートしてね。",
               {0, 3840, 4695, 615}, kStepFont),
      BackButtonRow("Command2", 0),
      NextButtonRow("Command1", "終わりャー", 1),
  };
  table.controls.insert(table.controls.end(), std::begin(rest), std::end(rest));
  return table;
}
}  // namespace

const PageTable& Form8::Table() {
  static const PageTable table = MakeTable();
  return table;
}

void Form8::Click(std::string_view control, int) { DispatchClick(*this, kClicks, control); }

TargetBlog Form8::SelectedTarget() const {
  const std::vector<bool> values = View().OptionValues("Option1");
  const auto selected = std::make_unique<bool[]>(values.size());
  for (std::size_t index = 0; index < values.size(); ++index) selected[index] = values[index];
  return TargetBlogFromOptions({selected.get(), values.size()});
}

void Form8::Command3Click() {
  const TargetBlog target = SelectedTarget();
  const ExportResult result = [this, target] {
    WaitCursor wait(View());
    return ExportForTarget(target);
  }();
  // The message stays the fixed one; where the file went, and what could not be converted, are its details.
  const std::string details = result.outcome == ExportOutcome::Exported
                                  ? WrittenFileDetails(result.writtenPath, NoteOnUnconverted(result.unconverted).japanese)
                                  : FailureDetails(result.failedPath, result.reason);
  CurrentPlatform().ShowMessage(result.message, details);
}

void Form8::Command4Click() { CurrentPlatform().ShowMessage(ComposeImportNotes(SelectedTarget())); }

void Form8::Command2Click() { GoToPage(this, PageId::Form1); }
void Form8::Command1Click() { CurrentPlatform().EndProgram(); }
