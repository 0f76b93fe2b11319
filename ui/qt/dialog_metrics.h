#pragma once
// The dialog font and the pixel size of a dialog unit. Every Qt dialog, the
// caption check and the screenshots use these, so a layout measured once looks
// the same everywhere.

#include <QFont>
#include <QRect>
#include <QSize>

#include "ui/window.h"

namespace norvane::ui {

// The font every dialog is drawn in: a condensed sans serif whose average
// character is about 6 x 13 pixels at 96 dpi, the proportions the window
// layouts were drawn for.
QFont DialogFont();

// Average character width and character height of a font, in pixels.
struct BaseUnits {
  int width = 0;
  int height = 0;
};

BaseUnits BaseUnitsOf(const QFont& font);

QRect ToPixelRect(const Rect& units, BaseUnits base);

// The client area of a declared window, without its menu bar.
QSize ClientPixelSize(const WindowDecl& decl, BaseUnits base);

}  // namespace norvane::ui
