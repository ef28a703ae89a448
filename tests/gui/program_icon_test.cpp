// The program's icon from the resources: every drawn size, in the title label's blue on white.
#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>

#include <gtest/gtest.h>

#include "program_icon.h"

namespace {

TEST(ProgramIconTest, HoldsEveryDrawnSize) {
  const QIcon icon = ProgramIcon();
  ASSERT_FALSE(icon.isNull()) << "the icon's resources are not linked";
  const QList<QSize> expected = {{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
  QList<QSize> sizes = icon.availableSizes();
  std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
  EXPECT_EQ(sizes, expected);
}

// Each size is its own picture, not a scaled neighbour: the ◆ in the title blue at the centre,
// the white tile inside the rim, and nothing in the corners outside the rounded tile.
TEST(ProgramIconTest, EachSizeIsTheBlueDiamondOnAWhiteTile) {
  const QIcon icon = ProgramIcon();
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    const QImage picture = icon.pixmap(QSize(size, size)).toImage();
    ASSERT_EQ(picture.size(), QSize(size, size)) << size;
    EXPECT_EQ(picture.pixelColor(size / 2, size / 2), QColor(128, 128, 255)) << size;
    EXPECT_EQ(picture.pixelColor(size * 3 / 16, size * 3 / 16), QColor(255, 255, 255)) << size;
    EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0) << size;
  }
}

}  // namespace
