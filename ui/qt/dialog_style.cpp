#include "ui/qt/dialog_style.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace norvane::ui {
namespace {

// The title starts one average character in from the frame's left edge and
// has a little space on each side where the frame line stops.
constexpr int kTitleGap = 2;

int TitleInset(const QStyleOption& option) {
  return option.fontMetrics.averageCharWidth();
}

}  // namespace

DialogStyle::DialogStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int DialogStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
  switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
      return 13;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
      return 4;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

QRect DialogStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                  SubControl part, const QWidget* widget) const {
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || box == nullptr) {
    return QProxyStyle::subControlRect(control, option, part, widget);
  }
  const QRect whole = option->rect;
  const int textHeight = option->fontMetrics.height();
  const QRect frame = whole.adjusted(0, textHeight / 2, 0, 0);
  switch (part) {
    case SC_GroupBoxFrame:
      return frame;
    case SC_GroupBoxLabel: {
      if (box->text.isEmpty()) return QRect();
      const int width =
          option->fontMetrics.size(Qt::TextShowMnemonic, box->text).width() + 2 * kTitleGap;
      return QRect(whole.left() + TitleInset(*option), whole.top(), width, textHeight);
    }
    case SC_GroupBoxContents:
      return frame.adjusted(2, textHeight / 2 + 2, -2, -2);
    default:
      return QProxyStyle::subControlRect(control, option, part, widget);
  }
}

void DialogStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const {
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || box == nullptr) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  const QRect frame = subControlRect(CC_GroupBox, option, SC_GroupBoxFrame, widget);
  const QRect label = subControlRect(CC_GroupBox, option, SC_GroupBoxLabel, widget);

  painter->save();
  QRegion around(option->rect);
  if (!label.isEmpty()) around -= label;
  painter->setClipRegion(around);
  // An etched line, as classic dialogs frame their groups. (Fusion's own
  // group frame makes room for a title above it.)
  const QRect outer = frame.adjusted(0, 0, -2, -2);
  painter->setPen(option->palette.color(QPalette::Mid));
  painter->drawRect(outer);
  painter->setPen(option->palette.color(QPalette::Light));
  painter->drawRect(outer.translated(1, 1));
  painter->restore();

  if (!label.isEmpty()) {
    proxy()->drawItemText(painter, label, Qt::AlignCenter | Qt::TextShowMnemonic, option->palette,
                          option->state & State_Enabled, box->text, QPalette::WindowText);
  }
}

}  // namespace norvane::ui
