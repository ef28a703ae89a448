// Drags that carry addresses are taken as copies; a drop hands its files to the page as DropData.
#include "file_drop_list_view.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace {

// A copy whenever the source allows one, else a link; a drag that can only move is refused, so
// that the file manager never deletes the files whose paths the page has just recorded.
bool AcceptAsCopy(QDropEvent* event) {
  const Qt::DropActions offered = event->possibleActions();
  if (offered & Qt::CopyAction) {
    event->setDropAction(Qt::CopyAction);
  } else if (offered & Qt::LinkAction) {
    event->setDropAction(Qt::LinkAction);
  } else {
    event->ignore();
    return false;
  }
  event->accept();
  return true;
}

bool CarriesUrls(const QDropEvent* event) { return event->mimeData() != nullptr && event->mimeData()->hasUrls(); }

}  // namespace

FileDropListView::FileDropListView(QWidget* parent) : QListView(parent) {
  setMovement(QListView::Static);  // this also turns drops off, so it comes first
  setDragEnabled(false);
  setDragDropMode(QAbstractItemView::DropOnly);
  setDropIndicatorShown(false);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Shift and Ctrl choose several names, for the Delete key to take out at once.
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Every row has the same height, so the view never measures the rows one by one:
  // a list of 32,767 names lays out as fast as a list of three.
  setUniformItemSizes(true);
}

void FileDropListView::dragEnterEvent(QDragEnterEvent* event) {
  if (!CarriesUrls(event) || !AcceptAsCopy(event)) event->ignore();
}

void FileDropListView::dragMoveEvent(QDragMoveEvent* event) {
  if (!CarriesUrls(event) || !AcceptAsCopy(event)) event->ignore();
}

void FileDropListView::dropEvent(QDropEvent* event) {
  // Whatever it carries, the page decides what, if anything, it adds.
  if (AcceptAsCopy(event) && event->mimeData() != nullptr) emit dropped(event->mimeData());
}

void FileDropListView::keyPressEvent(QKeyEvent* event) {
  // What Delete takes out is the page's business too.
  if (event->key() == Qt::Key_Delete) {
    event->accept();
    emit deletePressed();
    return;
  }
  QListView::keyPressEvent(event);
}
