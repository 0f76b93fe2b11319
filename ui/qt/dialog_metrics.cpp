#include "ui/qt/dialog_metrics.h"

#include <QFontMetrics>
#include <QStringList>

#include "ui/dialog_units.h"

namespace norvane::ui {

QFont DialogFont() {
  QFont font;
  // DejaVu Sans Condensed first; where it is missing, the nearest condensed sans.
  font.setFamilies(QStringList{"DejaVu Sans Condensed", "DejaVu Sans", "Sans Serif"});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(8.0);
  return font;
}

BaseUnits BaseUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return BaseUnits{AverageCharWidth(letters), metrics.height()};
}

QRect ToPixelRect(const Rect& units, BaseUnits base) {
  const Rect pixels = ToPixels(units, base.width, base.height);
  return QRect(pixels.x, pixels.y, pixels.width, pixels.height);
}

QSize ClientPixelSize(const WindowDecl& decl, BaseUnits base) {
  return QSize(HorizontalUnitsToPixels(decl.width, base.width),
               VerticalUnitsToPixels(decl.height, base.height));
}

}  // namespace norvane::ui
