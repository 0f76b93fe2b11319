#pragma once
// Fusion with the proportions of a classic dialog, which the window layouts
// were drawn for: a 13 pixel check mark with a narrow gap before the caption,
// and group boxes whose frame line runs through the middle of the title.

#include <QProxyStyle>

namespace norvane::ui {

class DialogStyle : public QProxyStyle {
 public:
  DialogStyle();

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;
};

}  // namespace norvane::ui
