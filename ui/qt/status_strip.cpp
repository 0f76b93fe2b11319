#include "ui/qt/status_strip.h"

#include <QFontMetrics>

namespace norvane::ui {

StatusStrip::StatusStrip(int width, QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("statusLine"));
  setTextFormat(Qt::PlainText);
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Sunken);
  setMargin(2);
  setIndent(4);
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  setFocusPolicy(Qt::NoFocus);
  // As wide as the client area: a long text is cut, it never widens the window.
  setFixedWidth(width);
}

void StatusStrip::SetLine(const std::string& text) {
  line_ = text;
  setToolTip(QString::fromStdString(text));
  ShowFitted();
}

void StatusStrip::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  ShowFitted();
}

void StatusStrip::ShowFitted() {
  const int room = contentsRect().width() - 2 * margin() - indent();
  setText(fontMetrics().elidedText(QString::fromStdString(line_), Qt::ElideRight, room));
}

}  // namespace norvane::ui
