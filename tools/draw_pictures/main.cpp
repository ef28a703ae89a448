// hakobinger-draw-pictures DIR: renders the step 4 and step 5 pictures as DIR/step4.png and DIR/step5.png.
#include <QDir>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <cstdio>

#include "classic_look.h"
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
  // Another face would change every width in the pictures; better none than a wrong one.
  const QString face = QFontInfo(classic::UiFont()).family();
  if (face != u"IPAPGothic"_s) {
    std::fprintf(stderr, "the IPAPGothic font is missing (found %s): install fonts-ipafont-gothic\n", qPrintable(face));
    return 1;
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
