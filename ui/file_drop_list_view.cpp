// FileDropListView: a read-only list view that takes files dropped from the desktop's file manager.
#include "file_drop_list_view.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

namespace {

void AcceptAsCopy(QDropEvent* event) {
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

}  // namespace

FileDropListView::FileDropListView(QWidget* parent) : QListView(parent) {
  setMovement(QListView::Static);  // this also turns drops off, so it comes first
  setDragEnabled(false);
  setDragDropMode(QAbstractItemView::DropOnly);
  setDropIndicatorShown(false);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Every row has the same height, so the view never measures the rows one by one:
  // a list of 32,767 names lays out as fast as a list of three.
  setUniformItemSizes(true);
}

void FileDropListView::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData() != nullptr && event->mimeData()->hasUrls())
    AcceptAsCopy(event);
  else
    event->ignore();
}

void FileDropListView::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData() != nullptr && event->mimeData()->hasUrls())
    AcceptAsCopy(event);
  else
    event->ignore();
}

void FileDropListView::dragLeaveEvent(QDragLeaveEvent* event) { event->accept(); }

void FileDropListView::dropEvent(QDropEvent* event) {
  // Taken as a copy whatever it carries; the page decides what, if anything, it adds.
  AcceptAsCopy(event);
  if (event->mimeData() != nullptr) emit dropped(event->mimeData());
}
