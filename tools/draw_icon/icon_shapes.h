// The program's icon as a list of shapes on a 256-unit canvas, so the PNGs and the SVG draw the same picture.
#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

namespace icon {

inline constexpr double kCanvas = 256.0;

// The title label's colour on the wizard's pages, and the white it stands on.
inline const QColor TitleBlue{128, 128, 255};
inline const QColor White{255, 255, 255};
// The tile's rim: a paler title blue, so the white tile still shows on a white panel.
inline const QColor Rim{192, 192, 255};

struct Tile {
  QRectF rect;
  double radius;
  QColor fill;
  QColor stroke;
  double strokeWidth;  // canvas units; never thinner than one device pixel
};

struct Diamond {
  QPointF centre;
  double halfDiagonal;
  QColor fill;          // invalid: not filled
  QColor stroke;        // invalid: no outline
  double strokeWidth;
  int minimumSize;      // drawn only in pictures at least this many pixels wide
};

struct Shapes {
  Tile tile;
  std::vector<Diamond> diamonds;  // bottom to top
};

// The ◆ of the title label, large, on a white rounded tile, with a white inner rim for depth.
Shapes IconShapes();

}  // namespace icon
