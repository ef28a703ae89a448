// hakobinger-draw-icon DIR: renders the program's icon as DIR/hakobinger-SIZE.png for every hicolor size
// and as DIR/hakobinger.svg.
#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>
#include <functional>

#include "icon_renderers.h"
#include "icon_shapes.h"

using namespace Qt::StringLiterals;

namespace {

// Through a temporary file, so a failed run leaves the committed icon whole.
bool Save(const QString& path, const std::function<bool(QSaveFile&)>& write) {
  QSaveFile file(path);
  return file.open(QIODevice::WriteOnly) && write(file) && file.commit();
}

}  // namespace

int main(int argc, char* argv[]) {
  // Drawing needs no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: hakobinger-draw-icon DIR\n");
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  const icon::Shapes shapes = icon::IconShapes();
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    const QString path = dir.filePath(u"hakobinger-%1.png"_s.arg(size));
    const QImage picture = icon::RenderPicture(shapes, size);
    if (!Save(path, [&](QSaveFile& file) { return picture.save(&file, "PNG"); })) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
    std::printf("%s %dx%d\n", qPrintable(path), size, size);
  }
  const QString svgPath = dir.filePath(u"hakobinger.svg"_s);
  const QByteArray svg = icon::RenderSvg(shapes);
  if (!Save(svgPath, [&](QSaveFile& file) { return file.write(svg) == svg.size(); })) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(svgPath));
    return 1;
  }
  std::printf("%s\n", qPrintable(svgPath));
  return 0;
}
