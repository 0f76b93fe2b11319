#pragma once
// Dialog units to pixels. A window's layout is declared in dialog units, which
// scale with the dialog font: a horizontal unit is a quarter of the font's
// average character width, a vertical unit an eighth of its height.

#include "ui/window.h"

namespace norvane::ui {

// units * avgCharWidth / 4, rounded to the nearest pixel (halves away from zero).
int HorizontalUnitsToPixels(int units, int avgCharWidth);
// units * charHeight / 8, rounded likewise.
int VerticalUnitsToPixels(int units, int charHeight);

// Position and size converted one by one, as the platform lays out a dialog
// template; the result is in pixels.
Rect ToPixels(const Rect& units, int avgCharWidth, int charHeight);

// The average character width of a font, from the pixel width of the 52
// letters "A".."Z" followed by "a".."z" written in it.
int AverageCharWidth(int widthOf52Letters);

}  // namespace norvane::ui
