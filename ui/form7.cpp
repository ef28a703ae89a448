// Builds the step 6 page and binds its drop, its merge and its navigation.
#include "form7.h"

#include <QLabel>
#include <QMimeData>
#include <QPushButton>

#include <array>
#include <string>
#include <vector>

#include "archive_merge.h"
#include "archive_page_list_model.h"
#include "drop_data.h"
#include "file_drop_list_view.h"
#include "go_to_page.h"
#include "platform.h"
#include "settings.h"
#include "wait_cursor.h"

using namespace Qt::StringLiterals;

Form7::Form7() : Page("Form7", kPageWidthTwips, kStepHeightTwips) {
  MakeTitleLabel(this, u"手順６ャー");
  const std::array labels = {
      LabelRow{"Label2", u"１．全ての0ファイルを下枠にドラッグ＆ドロップ", {0, 720, 4695, 255}, kStepFont},
      LabelRow{"Label3", u"２．パイルダー・オン！をする。　絶対する。", {0, 3240, 4695, 255}, kStepFont},
      LabelRow{"Label4",
               u"ちなみに、ファンブログの１記事のところ、もう元に戻してもいいよ。メモ帳に取っておいたのを戻してやってね。",
               {0, 4320, 4695, 495}, kStepFont},
  };
  MakeLabels(this, labels);

  // The model holds the run's list of dropped pages; the page keeps it, and so the list, for the whole run.
  model_ = new ArchivePageListModel(this);
  list1_ = new FileDropListView(this);
  list1_->setObjectName(u"List1"_s);
  list1_->setGeometry(ToPixels({0, 1080, 4695, 2040}));
  list1_->setModel(model_);
  connect(list1_, &FileDropListView::dropped, this, &Form7::List1Dropped);

  command1_ = MakeButton(this, "Command1", u"パイルダー・オン！", {1320, 3600, 1935, 495}, kStepBoldFont);
  command1_->setEnabled(false);
  connect(command1_, &QPushButton::clicked, this, &Form7::Command1Click);
  QPushButton* command2 = MakeBackButton(this, "Command2");
  connect(command2, &QPushButton::clicked, this, &Form7::Command2Click);
  QPushButton* command3 = MakeNextButton(this, "Command3", u"ハコビンガーへ");
  connect(command3, &QPushButton::clicked, this, &Form7::Command3Click);

  // Tab skips the merge button by itself while it is disabled.
  setTabOrder(list1_, command1_);
  setTabOrder(command1_, command3);
  setTabOrder(command3, command2);
  list1_->setFocus();
}

void Form7::List1Dropped(const QMimeData* mime) { List1DragDrop(QtDropData(*mime)); }

void Form7::List1DragDrop(const DropData& drop) {
  // The button goes on for any drop that carries files, before the drop's format is looked at.
  if (drop.FileCount() != 0) command1_->setEnabled(true);
  if (!drop.HasFormat(DropData::FileListFormat)) return;
  std::vector<std::string> paths;
  paths.reserve(static_cast<std::size_t>(drop.FileCount()));
  for (int i = 1; i <= drop.FileCount(); ++i) paths.push_back(drop.FileAt(i).toStdString());
  // The whole drop at once: the list view redraws once, however many files came.
  model_->AddDroppedPaths(paths);
}

void Form7::Command1Click() {
  const MergeResult result = [this] {
    WaitCursor wait;
    return MergeArchivePages(model_->list(), SourceBaseUrl);
  }();
  CurrentPlatform().ShowMessage(QString::fromStdString(result.message));
}

void Form7::Command2Click() { GoToPage(this, PageId::Form1); }
void Form7::Command3Click() { GoToPage(this, PageId::Form8); }
