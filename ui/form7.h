// Step 6 page: dropping the downloaded pages and merging them.
#pragma once

#include "archive_page_list.h"
#include "look.h"

class ArchivePageListModel;
class DropData;
class FileDropListView;
class QMimeData;
class QPushButton;

class Form7 final : public Page {
  Q_OBJECT

 public:
  Form7();
  ~Form7() override;

 private:
  void List1Dropped(const QMimeData* mime);
  void List1DragDrop(const DropData& drop);
  void Command1Click();
  void Command2Click();
  void Command3Click();

  // The run's list of dropped pages; the page lives as long as the run, and so does the list.
  ArchivePageList pages_;
  ArchivePageListModel* model_ = nullptr;
  FileDropListView* list1_ = nullptr;
  QPushButton* command1_ = nullptr;
};
