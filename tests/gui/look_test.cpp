// The shared look: twips to pixels, and the page font falling to a proportional Japanese Gothic.
#include <QFontDatabase>
#include <QFontInfo>

#include <array>

#include "gui_test_support.h"

using namespace Qt::StringLiterals;

namespace {
TEST(LookTest, TwipsRoundToTheNearestPixel) {
  const std::array<std::pair<int, int>, 7> cases = {{
      {0, 0}, {15, 1}, {375, 25}, {4755, 317}, {1250, 83}, {4750, 317}, {5430, 362},
  }};
  for (const auto& [twips, pixels] : cases) EXPECT_EQ(TwipsToPixels(twips), pixels) << twips;
  EXPECT_EQ(ToPixels({120, 4920, 2000, 615}), QRect(8, 328, 133, 41));
}

// Without the substitution the Windows face falls to a Latin face, and kana to a fixed-width Gothic.
TEST(LookTest, ThePageFontIsDrawnWithAProportionalJapaneseGothic) {
  if (!QFontDatabase::families().contains(u"IPAPGothic"_s)) GTEST_SKIP() << "IPAPGothic is not installed";
  for (const QString& family : {PageFontFamily(), u"MS PGothic"_s}) {
    QFont font(family);
    font.setPointSizeF(9.75);
    EXPECT_EQ(QFontInfo(font).family(), u"IPAPGothic"_s) << family.toStdString();
  }
}

TEST(LookTest, FontSizesAndWeightsArePointsAsGiven) {
  const QFont title = PageFont(kTitleFont);
  EXPECT_EQ(title.family(), u"ＭＳ Ｐゴシック"_s);
  EXPECT_DOUBLE_EQ(title.pointSizeF(), 15.75);
  EXPECT_TRUE(title.bold());
  EXPECT_FALSE(PageFont(kSmallFont).bold());
  EXPECT_DOUBLE_EQ(PageFont(kSmallFont).pointSizeF(), 8.25);
}
}  // namespace
