// Builds the final page and binds the export, the notes and the two ways out.
#include "form8.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>

#include <string_view>
#include <vector>

#include "final_export.h"
#include "go_to_page.h"
#include "import_notes.h"
#include "page_line.h"
#include "platform.h"
#include "wait_cursor.h"

using namespace Qt::StringLiterals;

namespace {

// The places of the group's elements in index order, two rows of two inside the frame; each
// element's caption is its destination's.
constexpr TwipsRect kOptionPlaces[] = {
    {240, 1320, 1695, 255},
    {2040, 1320, 1695, 255},
    {240, 1680, 1695, 255},
    {2040, 1680, 1695, 255},
};
static_assert(std::size(kOptionPlaces) == TargetBlogCount, "every destination needs a place on the page");

struct LineRow {
  const char* name;
  QPoint from;
  QPoint to;
};

constexpr std::array<LineRow, 4> kFrameLines = {{
    {"Line2", {120, 1200}, {3840, 1200}},
    {"Line1", {120, 1200}, {120, 2040}},
    {"Line4", {3840, 1200}, {3840, 2040}},
    {"Line3", {120, 2040}, {3840, 2040}},
}};

}  // namespace

Form8::Form8() : Page("Form8", kPageWidthTwips, kStepHeightTwips) {
  MakeTitleLabel(this, u"ハコビンガー");
  MakeLabel(this, {"Label2", u"１．ちなみにさ、何のブログに引っ越しちゃうの？", {0, 840, 4695, 255}, kStepFont});

  for (const LineRow& row : kFrameLines) {
    auto* line = new PageLine(row.from, row.to, this);
    line->setObjectName(QString::fromUtf8(row.name));
  }

  // One exclusive group that starts with nothing chosen; once a button is on, a click on it
  // cannot turn it off again, so the page never goes back to "none".
  option1_ = new QButtonGroup(this);
  option1_->setObjectName(u"Option1"_s);
  option1_->setExclusive(true);
  for (std::size_t index = 0; index < TargetBlogCount; ++index) {
    const std::string_view caption = TargetBlogRows()[index].caption;
    auto* button = new QRadioButton(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())), this);
    button->setObjectName(u"Option1_%1"_s.arg(index));
    button->setGeometry(ToPixels(kOptionPlaces[index]));
    option1_->addButton(button, static_cast<int>(index));
    option1Buttons_[index] = button;
  }

  const std::array labels = {
      LabelRow{"Label3",
               u"ここまできてなんだけど、インポート機能がないブログに引越しする場合はどうしようもないから。",
               {0, 2160, 4695, 375}, kStepFont},
      LabelRow{"Label4",
               u"ぽんすけが動作確認したのはFC2とseesaaと忍者だけだから、他のブログは出来ないかもしんない。",
               {0, 2760, 4695, 375}, kStepFont},
  };
  MakeLabels(this, labels);
  QPushButton* command3 = MakeButton(this, "Command3", u"最後のおまじない", {120, 3300, 2055, 375}, std::nullopt);
  connect(command3, &QPushButton::clicked, this, &Form8::Command3Click);
  QPushButton* command4 = MakeButton(this, "Command4", u"注意事項", {2520, 3300, 2055, 375}, std::nullopt);
  connect(command4, &QPushButton::clicked, this, &Form8::Command4Click);
  MakeLabel(this, {"Label5",
                   u"２．最後のおまじないが終わったら、この\"ファンブログハコビンガー\"があるところにdivorez_uvodez.txtがあるから、それを各ブログでインポートしてね。",
                   {0, 3840, 4695, 615}, kStepFont});

  QPushButton* command2 = MakeBackButton(this, "Command2");
  connect(command2, &QPushButton::clicked, this, &Form8::Command2Click);
  QPushButton* command1 = MakeNextButton(this, "Command1", u"終わりャー");
  connect(command1, &QPushButton::clicked, this, &Form8::Command1Click);

  std::vector<QWidget*> order = {command2, command1, command3};
  order.insert(order.end(), option1Buttons_.begin(), option1Buttons_.end());
  order.push_back(command4);
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
  command2->setFocus();
}

TargetBlog Form8::SelectedTarget() const {
  std::array<bool, TargetBlogCount> selected{};
  for (std::size_t index = 0; index < option1Buttons_.size(); ++index)
    selected[index] = option1Buttons_[index]->isChecked();
  return TargetBlogFromOptions(selected);
}

void Form8::Command3Click() {
  const TargetBlog target = SelectedTarget();
  const ExportResult result = [target] {
    WaitCursor wait;
    return ExportForTarget(target);
  }();
  CurrentPlatform().ShowMessage(QString::fromStdString(result.message));
}

void Form8::Command4Click() {
  CurrentPlatform().ShowMessage(QString::fromStdString(ComposeImportNotes(SelectedTarget())));
}

void Form8::Command2Click() { GoToPage(this, PageId::Form1); }
void Form8::Command1Click() { CurrentPlatform().EndProgram(); }
