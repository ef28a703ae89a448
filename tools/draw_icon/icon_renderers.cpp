// Draws the icon's shapes with QPainter for the PNGs and writes them as SVG elements for the scalable icon.
#include "icon_renderers.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace icon {
namespace {

// Turns one list of shapes into two outputs: a pixel image through QPainter and SVG text. Both
// take a diamond's corners from DiamondPolygon, so the geometry agrees, and both treat an invalid
// colour on a diamond as nothing painted. They part over small sizes: RenderPicture snaps the tile
// to whole pixels, widens thin strokes and skips diamonds by size, while RenderSvg keeps to canvas
// units and writes every diamond.
QPolygonF DiamondPolygon(const Diamond& d) {
  const double x = d.centre.x();
  const double y = d.centre.y();
  const double h = d.halfDiagonal;
  return QPolygonF{{QPointF{x, y - h}, QPointF{x + h, y}, QPointF{x, y + h}, QPointF{x - h, y}}};
}

// A stroke that stays at least one device pixel wide, so small pictures keep their rims.
QPen StrokePen(const QColor& colour, double width, double scale) {
  // The pen is used after the painter is scaled, so one device pixel is 1 / scale canvas units: 8
  // at size 32, where a stroke of 10 stays 10.
  QPen pen(colour, std::max(width, 1.0 / scale));
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

QString SvgColour(const QColor& colour) { return colour.isValid() ? colour.name(QColor::HexRgb) : u"none"_s; }

QString Number(double value) { return QString::number(value, 'g', 6); }

}  // namespace

QImage RenderPicture(const Shapes& shapes, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const double scale = size / kCanvas;

  // The tile and its rim on whole pixels, so the rim stays one crisp line in the small pictures.
  const Tile& tile = shapes.tile;
  // At size 16 the scale is 0.0625 and a rim of 6 would be 0.375 pixels, so it becomes 1; at 128
  // it is exactly 3.
  const double rimWidth = std::max(1.0, std::round(tile.strokeWidth * scale));
  const QRectF outer{std::round(tile.rect.left() * scale), std::round(tile.rect.top() * scale),
                     std::round(tile.rect.width() * scale), std::round(tile.rect.height() * scale)};
  // A pen straddles its path, so the path moves in by half the rim to keep the stroke's outer side
  // on the edge of `outer`.
  const double inset = rimWidth / 2;
  QPen rimPen(tile.stroke, rimWidth);
  p.setPen(rimPen);
  p.setBrush(tile.fill);
  p.drawRoundedRect(outer.adjusted(inset, inset, -inset, -inset), tile.radius * scale, tile.radius * scale);

  // Must come after the tile, whose coordinates are already in pixels; the diamonds are given in
  // canvas units.
  p.scale(scale, scale);
  for (const Diamond& d : shapes.diamonds) {
    if (size < d.minimumSize) continue;
    p.setPen(d.stroke.isValid() ? StrokePen(d.stroke, d.strokeWidth, scale) : QPen(Qt::NoPen));
    p.setBrush(d.fill.isValid() ? QBrush(d.fill) : QBrush(Qt::NoBrush));
    p.drawPolygon(DiamondPolygon(d));
  }
  p.end();
  return image;
}

QByteArray RenderSvg(const Shapes& shapes) {
  const Tile& tile = shapes.tile;
  // SVG strokes are centred on their path too: a tile at 8, 240 wide with a rim of 6, is written
  // as x 11 and width 234.
  const double inset = tile.strokeWidth / 2;
  QString svg = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                u"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">\n"_s
                    .arg(Number(kCanvas));
  svg += u"  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"%6\" stroke=\"%7\" "
         u"stroke-width=\"%8\"/>\n"_s.arg(Number(tile.rect.x() + inset), Number(tile.rect.y() + inset),
                                         Number(tile.rect.width() - 2 * inset),
                                         Number(tile.rect.height() - 2 * inset), Number(tile.radius),
                                         SvgColour(tile.fill), SvgColour(tile.stroke), Number(tile.strokeWidth));
  for (const Diamond& d : shapes.diamonds) {
    QString points;
    for (const QPointF& point : DiamondPolygon(d)) {
      if (!points.isEmpty()) points += u' ';
      points += Number(point.x()) + u',' + Number(point.y());
    }
    svg += u"  <polygon points=\"%1\" fill=\"%2\" stroke=\"%3\" stroke-width=\"%4\" stroke-linejoin=\"miter\"/>\n"_s
               .arg(points, SvgColour(d.fill), SvgColour(d.stroke), Number(d.strokeWidth));
  }
  svg += u"</svg>\n"_s;
  return svg.toUtf8();
}

}  // namespace icon
