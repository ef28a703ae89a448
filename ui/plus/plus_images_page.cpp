// The image page of ハコビンガー＋: the image download, the destination, one uploaded image's address, the export.
#include "plus_images_page.h"

#include <iterator>

#include "target_blog.h"

namespace {

constexpr ClickHandler<PlusImagesPage> kClicks[] = {
    {"Command5", &PlusImagesPage::Command5Click},
    {"Command6", &PlusImagesPage::Command6Click},
};

// The destinations in two rows of two, as on the final page.
constexpr TwipsRect kOptionPlaces[] = {
    {240, 3000, 1695, 255},
    {2040, 3000, 1695, 255},
    {240, 3300, 1695, 255},
    {2040, 3300, 1695, 255},
};
static_assert(std::size(kOptionPlaces) == TargetBlogCount, "every destination needs a place on the page");
constexpr int kFirstOptionTab = 3;

PageTable MakeTable() {
  PageTable table{
      "PlusImages",
      kPageWidthTwips,
      kStepHeightTwips,
      {
          TitleLabel("画像を移す"),
          StepLabelRow("Label2", "１．記事の画像を「画像」フォルダに取ってくるよ", {0, 600, 4695, 255}, kStepFont),
          ButtonRow("Command1", "画像をダウンロード", {120, 900, 1935, 375}, std::nullopt, 0),
          [] {
            Control stop = ButtonRow("Command2", "中断", {2160, 900, 1000, 375}, std::nullopt, 1);
            stop.enabledAtStart = false;
            return stop;
          }(),
          ButtonRow("Command3", "フォルダを開く", {3255, 900, 1380, 375}, std::nullopt, 2),
          {.name = "ProgressBar1", .kind = ControlKind::ProgressBar, .caption = "画像のダウンロードの進み具合",
           .rect = {120, 1380, 4515, 255}},
          StepLabelRow("Label3", "", {0, 1680, 4695, 255}, kStepFont),
          LabelRow("Label4", "", {0, 1980, 4695, 615}, kStepFont),
          StepLabelRow("Label5", "２．ちなみにさ、何のブログに引っ越しちゃうの？", {0, 2700, 4695, 255}, kStepFont),
      },
      "ハコビンガー＋",
  };
  for (std::size_t index = 0; index < TargetBlogCount; ++index) {
    const int element = static_cast<int>(index);
    table.controls.push_back({.name = "Option1",
                              .index = element,
                              .kind = ControlKind::OptionButton,
                              .caption = std::string(TargetBlogRows()[index].caption),
                              .rect = kOptionPlaces[index],
                              .flags = index == 0 ? kGroup : kNoFlags,
                              .tabIndex = kFirstOptionTab + element});
  }
  constexpr int kAfterOptions = kFirstOptionTab + static_cast<int>(TargetBlogCount);
  const Control rest[] = {
      StepLabelRow("Label6", "アップロードした画像のアドレス（どれか一つ）", {0, 3660, 4695, 255}, kStepFont),
      {.name = "Text1", .kind = ControlKind::TextBox, .rect = {120, 3960, 4515, 330}, .tabIndex = kAfterOptions},
      ButtonRow("Command4", "書き出し", {1320, 4380, 1935, 435}, kStepBoldFont, kAfterOptions + 1),
      BackButtonRow("Command5", kAfterOptions + 2),
      NextButtonRow("Command6", "終わりャー", kAfterOptions + 3),
  };
  table.controls.insert(table.controls.end(), std::begin(rest), std::end(rest));
  return table;
}

}  // namespace

const PageTable& PlusImagesPage::Table() {
  static const PageTable table = MakeTable();
  return table;
}

void PlusImagesPage::Click(std::string_view control, int) { DispatchClick(*this, kClicks, control); }

void PlusImagesPage::Command5Click() { GoToPage(this, PageId::PlusDownload); }
void PlusImagesPage::Command6Click() { CloseRequested(); }
