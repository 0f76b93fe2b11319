#pragma once
// While a wait on the line runs in the background, the user's input to the
// program's windows is held off, as the wait cursor promises: presses, keys,
// the wheel, context menus and close requests are dropped, so nothing the
// user does reaches a window's logic in the middle of an exchange. Releases
// pass, so a button pressed just before comes up again. Painting, timers and
// the desktop's own requests (a window moved, covered, uncovered) go on; a
// widget's own timer (a held spin arrow repeating) may still change it, but
// the window's logic hears of nothing until the wait is over.
// One window, the progress window, can be let through: its Cancel works.

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace norvane::ui {

class InputHold : public QObject {
 public:
  InputHold();  // watches the application's events from now on
  ~InputHold() override;
  InputHold(const InputHold&) = delete;
  InputHold& operator=(const InputHold&) = delete;

  void Hold(bool holding) { holding_ = holding; }
  bool Holding() const { return holding_; }
  // Input to `window` and its children passes even while held (nullptr: none).
  void LetThrough(QWidget* window) { letThrough_ = window; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool IsLetThrough(QObject* receiver) const;

  bool holding_ = false;
  QPointer<QWidget> letThrough_;
};

}  // namespace norvane::ui
