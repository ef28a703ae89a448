// Builds the step 5 page: the downloader's address dialog, the example address and where the files land.
#include "form6.h"

#include <QLabel>
#include <QPushButton>

#include "go_to_page.h"
#include "settings_text.h"
#include "step_labels.h"

using namespace Qt::StringLiterals;

namespace {

constexpr TwipsRect kPictureRect{0, 600, 4755, 1320};

// "例）", a sample blog's top page on the source service, "　個別ID:" and the same blog ID.
QString ExampleLine() {
  const QString sampleBlogId = u"hakobinger"_s;
  return u"例）"_s + SettingText(SourceTopPageUrl) + sampleBlogId + u"/"_s + u"　個別ID:"_s + sampleBlogId;
}

// Where the downloaded articles are: the downloader files the pages it fetches under a folder
// named after their host.
QString FolderLine() { return SettingText(SourceHost) + u" → 個別ID → archive に移動する。"_s; }

const LabelRow kWaitNote{"Label5", u"・・・校長先生の話以上に長いから、しばし待たれぃ・・・", {0, 3240, 4695, 255}, kStepFont};

}  // namespace

Form6::Form6() : Page("Form6", kPageWidthTwips, kStepHeightTwips) {
  MakeTitleLabel(this, u"手順５ャー");
  // Stretched to fill its box; the picture's proportions give way.
  MakePicture(this, kPictureRect, u":/images/step5.png"_s)->setScaledContents(true);

  const QString example = ExampleLine();
  const QString folder = FolderLine();
  const LabelRow labels[] = {
      {"Label2", u"１．自分のブログのトップページのURLを貼り付ける。", {0, 2040, 4695, 255}, kStepFont},
      // Wider than the page in a Japanese Gothic: it takes two lines, with the height of a two-line label.
      {"Label3", example, {0, 2280, 4695, 495}, kStepFont},
      {"Label4", u"２．実行をクリック", {0, 2760, 4695, 255}, kStepFont},
      {"Label6", u"３．ダウンロードが終わったら、GETHTMLWのフォルダから", {0, 3720, 4695, 255}, kStepFont},
      {"Label7", folder, {0, 4020, 4695, 255}, kStepFont},
      {"Label8", u"４．フォルダの中を検索(Ctrl+F)して、0（ゼロ）を検索", {0, 4440, 4695, 255}, kStepFont},
  };
  MakeStepLabels(this, labels);
  MakeStepLabel(this, kWaitNote)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  connect(MakeBackButton(this, "Command2"), &QPushButton::clicked, this, &Form6::Command2Click);
  connect(MakeNextButton(this, "Command3", u"手順６ャーへ"), &QPushButton::clicked, this, &Form6::Command3Click);
}

void Form6::Command2Click() { GoToPage(this, PageId::Form1); }
void Form6::Command3Click() { GoToPage(this, PageId::Form7); }
