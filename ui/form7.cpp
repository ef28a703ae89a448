// The step 6 page: its drop, its merge and its navigation.
#include "form7.h"

#include <string>
#include <vector>

#include "archive_merge.h"
#include "dropped_folders.h"
#include "failure_details.h"
#include "merge_details.h"
#include "settings.h"

namespace {
constexpr ClickHandler<Form7> kClicks[] = {
    {"Command1", &Form7::Command1Click},
    {"Command2", &Form7::Command2Click},
    {"Command3", &Form7::Command3Click},
};
}  // namespace

const PageTable& Form7::Table() {
  // Tab skips the merge button by itself while it is disabled.
  static const PageTable table{
      "Form7",
      kPageWidthTwips,
      kStepHeightTwips,
      {
          TitleLabel("手順６ャー"),
          LabelRow("Label2", "１．全ての0ファイルを下枠にドラッグ＆ドロップ", {0, 720, 4695, 255}, kStepFont),
          LabelRow("Label3", "２．パイルダー・オン！をする。　絶対する。", {0, 3240, 4695, 255}, kStepFont),
          LabelRow("Label4",
                   "ちなみに、ファンブログの１記事のところ、もう元に戻してもいいよ。メモ帳に取っておいたのを戻してやってね。",
                   {0, 4320, 4695, 495}, kStepFont),
          {.name = "List1",
           .kind = ControlKind::ListBox,
           .rect = {0, 1080, 4695, 2040},
           .flags = kSorted | kAcceptsFiles,
           .tabIndex = 0},
          [] {
            Control merge = ButtonRow("Command1", "パイルダー・オン！", {1320, 3600, 1935, 495}, kStepBoldFont, 1);
            merge.enabledAtStart = false;
            return merge;
          }(),
          BackButtonRow("Command2", 3),
          NextButtonRow("Command3", "ハコビンガーへ", 2),
      },
  };
  return table;
}

void Form7::Click(std::string_view control, int) { DispatchClick(*this, kClicks, control); }

void Form7::DragDrop(std::string_view control, const DropData& drop) {
  if (control == "List1") List1DragDrop(drop);
}

void Form7::DeleteKey(std::string_view control) {
  if (control == "List1") List1DeleteKey();
}

const ArchivePageList* Form7::ListOf(std::string_view control) const {
  return control == "List1" ? &pages_ : nullptr;
}

void Form7::List1DragDrop(const DropData& drop) {
  // The button goes on for any drop that carries files, before the drop's format is looked at.
  if (drop.FileCount() != 0) View().SetEnabled("Command1", true);
  if (!drop.HasFormat(DropData::FileListFormat)) return;
  std::vector<std::string> paths;
  paths.reserve(static_cast<std::size_t>(drop.FileCount()));
  for (int i = 1; i <= drop.FileCount(); ++i) paths.push_back(drop.FileAt(i));
  // A dropped folder brings the pages below it.
  paths = PathsWithFolderPages(paths);
  if (paths.empty()) return;
  // The whole drop at once: the list redraws once, however many files came.
  pages_.AddDroppedPaths(paths);
  View().RefreshList("List1");
}

// A wrong or vanished file can go again without a restart; the others stay as they are.
void Form7::List1DeleteKey() {
  const std::vector<std::size_t> selected = View().SelectedRows("List1");
  if (selected.empty()) return;
  pages_.RemoveAt(selected);
  View().RefreshList("List1");
}

void Form7::Command1Click() {
  const MergeResult result = [this] {
    WaitCursor wait(View());
    return MergeArchivePages(pages_, SourceBaseUrl);
  }();
  CurrentPlatform().ShowMessage(result.message, MergeDetails(result));
}

void Form7::Command2Click() { GoToPage(this, PageId::Form1); }
void Form7::Command3Click() { GoToPage(this, PageId::Form8); }
