// ArchivePageListModel: the step 6 page's list of dropped pages, shown in a list view.
#pragma once

#include <QAbstractListModel>

#include "archive_page_list.h"

// Shows the names of an ArchivePageList that the page's form owns. The form changes the list and
// then asks for one Refresh, so the view learns of a whole drop at once instead of once per file:
// a drop of tens of thousands of pages is one reset, not tens of thousands of inserts.
class ArchivePageListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit ArchivePageListModel(const ArchivePageList& list, QObject* parent = nullptr);

  void Refresh();

  const ArchivePageList& list() const { return list_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  const ArchivePageList& list_;
};
