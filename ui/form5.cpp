// Builds the step 4 page: the downloader's main window with its 取得 menu open, and two steps.
#include "form5.h"

#include <QLabel>
#include <QPushButton>

#include "go_to_page.h"
#include "step_labels.h"

using namespace Qt::StringLiterals;

namespace {

const LabelRow kLabels[] = {
    {"Label6", u"１．左上の\"取得\"をクリック", {0, 4200, 4695, 255}, kStepFont},
    {"Label2", u"２．\"WebPage取得\"をクリック", {0, 4560, 4695, 255}, kStepFont},
};

constexpr TwipsRect kPictureRect{0, 540, 4845, 3600};

}  // namespace

Form5::Form5() : Page("Form5", kPageWidthTwips, kStepHeightTwips) {
  MakeTitleLabel(this, u"手順４ャー");
  // Shown at its own size from the top left, never scaled.
  MakePicture(this, kPictureRect, u":/images/step4.png"_s)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  MakeStepLabels(this, kLabels);
  connect(MakeBackButton(this, "Command2"), &QPushButton::clicked, this, &Form5::Command2Click);
  connect(MakeNextButton(this, "Command3", u"手順５ャーへ"), &QPushButton::clicked, this, &Form5::Command3Click);
}

void Form5::Command2Click() { GoToPage(this, PageId::Form1); }
void Form5::Command3Click() { GoToPage(this, PageId::Form6); }
