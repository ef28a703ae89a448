// Turns the icon's shapes into a PNG picture of a given size or into SVG text.
#pragma once

#include <QByteArray>
#include <QImage>

#include "icon_shapes.h"

namespace icon {

// A square ARGB picture, size × size pixels, transparent outside the tile.
QImage RenderPicture(const Shapes& shapes, int size);

// A standalone SVG document on the 256-unit canvas, every shape drawn.
QByteArray RenderSvg(const Shapes& shapes);

}  // namespace icon
