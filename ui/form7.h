// Step 6 page: dropping the downloaded pages and merging them.
#pragma once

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

 private:
  void List1Dropped(const QMimeData* mime);
  void List1DragDrop(const DropData& drop);
  void Command1Click();
  void Command2Click();
  void Command3Click();

  ArchivePageListModel* model_ = nullptr;
  FileDropListView* list1_ = nullptr;
  QPushButton* command1_ = nullptr;
};
