#include "ui/qt/program_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace norvane::ui {

QPixmap ProgramIconPixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 32.0, size / 32.0);

  // Case and dial face.
  painter.setPen(QPen(QColor(40, 48, 60), 1.5));
  painter.setBrush(QColor(70, 84, 104));
  painter.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 5, 5);
  painter.setPen(QPen(QColor(30, 34, 40), 1));
  painter.setBrush(QColor(248, 246, 236));
  painter.drawEllipse(QRectF(4.5, 4.5, 23, 23));

  // Scale: ticks over 270 degrees, the last quarter red.
  const QPointF centre(16, 17);
  for (int tick = 0; tick <= 8; ++tick) {
    const double angle = qDegreesToRadians(225.0 - tick * 33.75);
    const QPointF outer(centre.x() + 9.5 * qCos(angle), centre.y() - 9.5 * qSin(angle));
    const QPointF inner(centre.x() + 7.0 * qCos(angle), centre.y() - 7.0 * qSin(angle));
    painter.setPen(QPen(tick >= 7 ? QColor(200, 30, 30) : QColor(30, 34, 40), 1.2));
    painter.drawLine(inner, outer);
  }

  // Needle at about two thirds of the scale.
  const double needle = qDegreesToRadians(225.0 - 0.68 * 270.0);
  painter.setPen(QPen(QColor(200, 30, 30), 1.8, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(centre,
                   QPointF(centre.x() + 8.5 * qCos(needle), centre.y() - 8.5 * qSin(needle)));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(30, 34, 40));
  painter.drawEllipse(centre, 1.8, 1.8);

  // Terminal strip below the dial: it is a signal conditioner, not a clock.
  painter.setBrush(QColor(230, 180, 40));
  for (int terminal = 0; terminal < 3; ++terminal) {
    painter.drawRect(QRectF(10 + terminal * 4.5, 25.5, 2.6, 2.6));
  }
  return pixmap;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 32, 48}) icon.addPixmap(ProgramIconPixmap(size));
  return icon;
}

}  // namespace norvane::ui
