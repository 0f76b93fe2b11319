#include "ui/dialog_units.h"

namespace norvane::ui {
namespace {

// a * b / c rounded to the nearest integer, halves away from zero.
int ScaleRounded(int a, int b, int c) {
  const long long product = static_cast<long long>(a) * b;
  const long long half = c / 2;
  const long long scaled = product >= 0 ? (product + half) / c : -((-product + half) / c);
  return static_cast<int>(scaled);
}

}  // namespace

int HorizontalUnitsToPixels(int units, int avgCharWidth) {
  return ScaleRounded(units, avgCharWidth, 4);
}

int VerticalUnitsToPixels(int units, int charHeight) {
  return ScaleRounded(units, charHeight, 8);
}

Rect ToPixels(const Rect& units, int avgCharWidth, int charHeight) {
  return Rect{HorizontalUnitsToPixels(units.x, avgCharWidth),
              VerticalUnitsToPixels(units.y, charHeight),
              HorizontalUnitsToPixels(units.width, avgCharWidth),
              VerticalUnitsToPixels(units.height, charHeight)};
}

int AverageCharWidth(int widthOf52Letters) {
  return (widthOf52Letters / 26 + 1) / 2;
}

}  // namespace norvane::ui
