#include "ui/qt/clipped_captions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOption>
#include <cstdio>

#include "ui/qt/form_builder.h"

namespace norvane::ui {
namespace {

// Room for the text inside a control, as the style lays it out.
QRect TextRoom(const FormControl& control, const QFontMetrics& metrics) {
  QWidget* widget = control.widget;
  QStyle* style = widget->style();
  switch (control.decl.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultButton: {
      QStyleOptionButton option;
      option.initFrom(widget);
      option.text = static_cast<QAbstractButton*>(widget)->text();
      if (control.decl.kind == ControlKind::DefaultButton)
        option.features |= QStyleOptionButton::DefaultButton;
      // Keep the text off the bevel.
      const int bevel = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, widget) + 1;
      return style->subElementRect(QStyle::SE_PushButtonContents, &option, widget)
          .adjusted(bevel, 0, -bevel, 0);
    }
    case ControlKind::RadioButton:
    case ControlKind::CheckBox: {
      QStyleOptionButton option;
      option.initFrom(widget);
      option.text = static_cast<QAbstractButton*>(widget)->text();
      return style->subElementRect(control.decl.kind == ControlKind::RadioButton
                                       ? QStyle::SE_RadioButtonContents
                                       : QStyle::SE_CheckBoxContents,
                                   &option, widget);
    }
    case ControlKind::GroupBox: {
      // The title sits on the frame's top edge, inset on both sides.
      auto* box = static_cast<QGroupBox*>(widget);
      QStyleOptionGroupBox option;
      option.initFrom(box);
      option.text = box->title();
      option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
      option.textAlignment = box->alignment();
      const QRect label =
          style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
      const int inset = label.left();
      return QRect(inset, label.top(), widget->width() - 2 * inset,
                   qMax(label.height(), metrics.height()));
    }
    default:
      return widget->rect();
  }
}

// The size the caption needs: one line for buttons and frames; labels wrap
// at word boundaries within their width.
QSize TextSize(const FormControl& control, const QRect& room, const QFontMetrics& metrics) {
  const QString text = QString::fromStdString(control.decl.caption);
  // A label on one line takes the dialog font's line: a glyph that comes from
  // a fallback font (a full-width colon) makes Qt measure a taller line,
  // though it draws within the dialog font's.
  const bool oneLine = metrics.horizontalAdvance(text) <= room.width() && !text.contains(u'\n');
  if (control.decl.kind == ControlKind::StaticText && !oneLine) {
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                               Qt::TextWordWrap | Qt::AlignLeft, text);
    return wrapped.size();
  }
  return QSize(metrics.horizontalAdvance(text), metrics.height());
}

bool HasCaption(const FormControl& control) {
  switch (control.decl.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultButton:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
    case ControlKind::StaticText:
    case ControlKind::GroupBox:
      return !control.decl.caption.empty();
    default:
      return false;
  }
}

}  // namespace

std::vector<std::string> ClippedCaptions(const WindowDecl& decl) {
  QWidget client;
  client.setFont(DialogFont());
  client.ensurePolished();
  const std::vector<FormControl> controls =
      BuildControls(decl, &client, BaseUnitsOf(client.font()));
  const QFontMetrics metrics(client.font());

  std::vector<std::string> clipped;
  for (const FormControl& control : controls) {
    if (!HasCaption(control)) continue;
    control.widget->ensurePolished();
    const QRect room = TextRoom(control, metrics);
    const QSize text = TextSize(control, room, metrics);
    if (text.width() <= room.width() && text.height() <= room.height()) continue;
    char line[64];
    std::snprintf(line, sizeof line, ": text %d x %d px, room %d x %d px", text.width(),
                  text.height(), room.width(), room.height());
    clipped.push_back(std::to_string(control.decl.id) + " \"" + control.decl.caption + "\"" + line);
  }
  return clipped;
}

}  // namespace norvane::ui
