// The rows read from the page list as it stands; Refresh resets the model after the list has changed.
#include "archive_page_list_model.h"

#include <climits>

ArchivePageListModel::ArchivePageListModel(const ArchivePageList& list, QObject* parent)
    : QAbstractListModel(parent), list_(list) {}

void ArchivePageListModel::Refresh() {
  // New names land anywhere in the sorted order, so one reset tells the view everything.
  beginResetModel();
  endResetModel();
}

int ArchivePageListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  const std::size_t count = list_.Count();
  return count > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(count);
}

QVariant ArchivePageListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() < 0 || index.row() >= rowCount())
    return {};
  return QString::fromStdString(list_.NameAt(static_cast<std::size_t>(index.row())));
}

Qt::ItemFlags ArchivePageListModel::flags(const QModelIndex& index) const {
  // Selectable and nothing more: the names can be neither edited, dragged away nor reordered.
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
