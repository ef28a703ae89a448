// FileDropListView: a read-only list view that takes files dropped from the desktop's file manager.
#pragma once

#include <QListView>

class QMimeData;

// The view only reports the completed drop; what the drop means is the page's business.
// Drags that carry URLs are welcomed with the platform's usual feedback, and every drop is
// taken as a copy (or a link), never a move: the files must stay where the merge will read them.
class FileDropListView : public QListView {
  Q_OBJECT

 public:
  explicit FileDropListView(QWidget* parent = nullptr);

 signals:
  void dropped(const QMimeData* mime);
  void deletePressed();

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};
