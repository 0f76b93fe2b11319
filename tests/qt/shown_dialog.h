#pragma once
// A test window built as a QtDialog, initialised and shown as the active
// window (offscreen), without a modal loop, so that a test can act on it
// step by step.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>

#include "tests/qt/test_window.h"
#include "ui/qt/qt_dialog.h"
#include "ui/qt/window_renderer.h"

namespace norvane::ui::testing {

// Lets Qt deliver events until `done` holds or two seconds have passed.
template <typename Condition>
bool WaitUntil(Condition done) {
  QElapsedTimer waited;
  waited.start();
  while (!done() && waited.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

class ShownDialog {
 public:
  explicit ShownDialog(TestWindow& window) : dialog(window, platform) {
    dialog.Initialize();
    dialog.show();
    dialog.activateWindow();
    EXPECT_TRUE(WaitUntil([this] { return dialog.isActiveWindow(); }));
  }

  template <typename W = QWidget>
  W* Widget(int id) {
    return static_cast<W*>(dialog.ControlWidget(id));
  }

  QuietPlatform platform;
  QtDialog dialog;
};

}  // namespace norvane::ui::testing
