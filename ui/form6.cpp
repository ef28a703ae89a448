// The step 5 page: the downloader's address dialog, the example address and where the files land.
#include "form6.h"

#include <string>

#include "settings.h"

namespace {
constexpr ClickHandler<Form6> kClicks[] = {
    {"Command2", &Form6::Command2Click},
    {"Command3", &Form6::Command3Click},
};

// "例）", a sample blog's top page on the source service, "　個別ID:" and the same blog ID.
std::string ExampleLine() {
  const std::string sampleBlogId = "hakobinger";
  return "例）" + std::string(SourceTopPageUrl) + sampleBlogId + "/" + "　個別ID:" + sampleBlogId;
}

// Where the downloaded articles are: the downloader files the pages it fetches under a folder
// named after their host.
std::string FolderLine() { return std::string(SourceHost) + " → 個別ID → archive に移動する。"; }

Control CentredRow(Control row) {
  row.flags |= kCentred;
  return row;
}
}  // namespace

const PageTable& Form6::Table() {
  static const PageTable table{
      "Form6",
      kPageWidthTwips,
      kStepHeightTwips,
      {
          TitleLabel("手順５ャー"),
          // Stretched to fill its box; the picture's proportions give way.
          {.name = "Image1",
           .kind = ControlKind::Image,
           .rect = {0, 600, 4755, 1320},
           .flags = kStretch,
           .picture = "step5"},
          StepLabelRow("Label2", "１．自分のブログのトップページのURLを貼り付ける。", {0, 2040, 4695, 255}, kStepFont),
          // Wider than the page in a Japanese Gothic: it takes two lines, with the height of a two-line label.
          StepLabelRow("Label3", ExampleLine(), {0, 2280, 4695, 495}, kStepFont),
          StepLabelRow("Label4", "２．実行をクリック", {0, 2760, 4695, 255}, kStepFont),
          StepLabelRow("Label6", "３．ダウンロードが終わったら、GETHTMLWのフォルダから", {0, 3720, 4695, 255},
                       kStepFont),
          StepLabelRow("Label7", FolderLine(), {0, 4020, 4695, 255}, kStepFont),
          StepLabelRow("Label8", "４．フォルダの中を検索(Ctrl+F)して、0（ゼロ）を検索", {0, 4440, 4695, 255},
                       kStepFont),
          CentredRow(StepLabelRow("Label5", "・・・校長先生の話以上に長いから、しばし待たれぃ・・・",
                                  {0, 3240, 4695, 255}, kStepFont)),
          BackButtonRow("Command2", 0),
          NextButtonRow("Command3", "手順６ャーへ", 1),
      },
  };
  return table;
}

void Form6::Click(std::string_view control, int) { DispatchClick(*this, kClicks, control); }

void Form6::Command2Click() { GoToPage(this, PageId::Form1); }
void Form6::Command3Click() { GoToPage(this, PageId::Form7); }
