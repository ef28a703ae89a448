// hakobinger-draw-pictures DIR: renders the step 4 and step 5 pictures as DIR/step4.png and DIR/step5.png.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <cstdio>
#include <cstdlib>

#include "pictures.h"

using namespace Qt::StringLiterals;

int main(int argc, char* argv[]) {
  // Drawing needs fonts but no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: hakobinger-draw-pictures DIR\n");
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  const struct {
    QString name;
    QImage image;
  } pictures[] = {
      {u"step4.png"_s, DrawMainWindowPicture()},
      {u"step5.png"_s, DrawAddressDialogPicture()},
  };
  for (const auto& picture : pictures) {
    const QString path = dir.filePath(picture.name);
    // Through a temporary file, so a failed run leaves the committed picture whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !picture.image.save(&file, "PNG") || !file.commit()) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
    std::printf("%s %dx%d\n", qPrintable(path), picture.image.width(), picture.image.height());
  }
  return 0;
}
