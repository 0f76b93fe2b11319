#include "ui/dialog_units.h"

#include <gtest/gtest.h>

namespace norvane::ui {
namespace {

TEST(DialogUnits, ScaleWithTheFontAndRoundToTheNearestPixel) {
  struct Case {
    Rect units;
    int avgCharWidth;
    int charHeight;
    Rect pixels;
  };
  const Case cases[] = {
      {{382, 3, 50, 14}, 6, 13, {573, 5, 75, 23}},  // 3*13/8 = 4.875, 14*13/8 = 22.75
      {{315, 241, 0, 0}, 7, 16, {551, 482, 0, 0}},  // 315*7/4 = 551.25
      {{1, 1, 2, 4}, 6, 12, {2, 2, 3, 6}},          // halves round up: 1.5 -> 2, 1.5 -> 2
      {{-2, -4, 10, 8}, 6, 12, {-3, -6, 15, 12}},   // and away from zero below it
  };
  for (const Case& c : cases) {
    const Rect r = ToPixels(c.units, c.avgCharWidth, c.charHeight);
    EXPECT_EQ(r.x, c.pixels.x) << c.units.x;
    EXPECT_EQ(r.y, c.pixels.y) << c.units.y;
    EXPECT_EQ(r.width, c.pixels.width) << c.units.width;
    EXPECT_EQ(r.height, c.pixels.height) << c.units.height;
  }
}

TEST(DialogUnits, AverageCharWidthFromTheAlphabetWidth) {
  EXPECT_EQ(AverageCharWidth(312), 6);  // 12 per pair of letters
  EXPECT_EQ(AverageCharWidth(338), 7);  // 6.5 rounds up
  EXPECT_EQ(AverageCharWidth(0), 0);
}

}  // namespace
}  // namespace norvane::ui
