// A drag source for looking at the wizard under a virtual display: a press on its window drags the
// files named on the command line, as a file manager would.
#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <cstdio>
#include <utility>

namespace {

class DragSource : public QLabel {
 public:
  explicit DragSource(QList<QUrl> urls) : urls_(std::move(urls)) {
    setText(QString::number(urls_.size()) + QStringLiteral(" files"));
    setAlignment(Qt::AlignCenter);
    setWindowTitle(QStringLiteral("DragFiles"));
  }

 protected:
  void mousePressEvent(QMouseEvent*) override {
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    mime->setUrls(urls_);
    drag->setMimeData(mime);
    // A file manager offers both; the list must take a copy.
    const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    std::printf("drop action %d\n", static_cast<int>(done));
    std::fflush(stdout);
  }

 private:
  QList<QUrl> urls_;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QList<QUrl> urls;
  for (int i = 1; i < argc; ++i) urls.append(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[i])));
  DragSource source(urls);
  source.resize(160, 80);
  source.move(600, 40);
  source.show();
  return application.exec();
}
