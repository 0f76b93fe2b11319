#include "ui/qt/input_hold.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

namespace norvane::ui {
namespace {

// What the user starts something with. Releases are not among them: the
// press they end was delivered before the hold, or dropped with it.
bool StartsUserAction(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::DragEnter:
    case QEvent::Drop:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

}  // namespace

InputHold::InputHold() {
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->installEventFilter(this);
  }
}

InputHold::~InputHold() {
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->removeEventFilter(this);
  }
}

bool InputHold::IsLetThrough(QObject* receiver) const {
  if (letThrough_ == nullptr) return false;
  if (auto* widget = qobject_cast<QWidget*>(receiver)) {
    return widget == letThrough_ || letThrough_->isAncestorOf(widget);
  }
  if (auto* window = qobject_cast<QWindow*>(receiver)) {
    return window == letThrough_->windowHandle();
  }
  return false;
}

bool InputHold::eventFilter(QObject* watched, QEvent* event) {
  if (!holding_ || !StartsUserAction(event->type()) || IsLetThrough(watched)) return false;
  // A close request left accepted would still close a window that is asked
  // by close(); refused, it leaves the window open.
  if (event->type() == QEvent::Close) event->ignore();
  return true;
}

}  // namespace norvane::ui
