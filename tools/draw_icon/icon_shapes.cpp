// The icon's geometry: one ◆ in the title blue on a white tile.
#include "icon_shapes.h"

namespace icon {

Shapes IconShapes() {
  const QPointF centre{kCanvas / 2, kCanvas / 2};
  return Shapes{
      .tile = {.rect = {8, 8, 240, 240}, .radius = 36, .fill = White, .stroke = Rim, .strokeWidth = 6},
      .diamonds =
          {
              {.centre = centre, .halfDiagonal = 100, .fill = TitleBlue, .stroke = {}, .strokeWidth = 0,
               .minimumSize = 0},
              // Too fine to read below 32 pixels: there it would only blur the ◆.
              {.centre = centre, .halfDiagonal = 62, .fill = {}, .stroke = White, .strokeWidth = 10,
               .minimumSize = 32},
          },
  };
}

}  // namespace icon
