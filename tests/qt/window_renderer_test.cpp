// Pictures of windows and the caption check.
#include "ui/qt/window_renderer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMenuBar>
#include <QSet>
#include <QTemporaryDir>

#include "tests/qt/test_window.h"
#include "ui/qt/clipped_captions.h"
#include "ui/qt/qt_dialog.h"

namespace norvane::ui::testing {
namespace {

TEST(WindowRenderer, SavesTheInitialisedWindowAtItsOwnSize) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string png = folder.filePath("test_window.png").toStdString();
  TestWindow window;
  window.onInit = [](Dialog& dialog) {
    dialog.SetText(kZeroEdit, "-200");
    dialog.CheckRadio(kSensorK, kSensorW3Re, kSensorK);
    dialog.platform().ShowMessage("ERR(tc)");  // must not wait for anyone
  };
  QuietPlatform platform;
  ASSERT_TRUE(RenderWindow(window, platform, png));
  EXPECT_EQ(platform.Messages(), std::vector<std::string>({"ERR(tc)"}));

  QtDialog sizing(window, platform);
  const QSize client = ClientPixelSize(window.Declaration(), sizing.Base());
  const QImage image(QString::fromStdString(png));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.width(), client.width());
  EXPECT_EQ(image.height(), client.height() + sizing.MenuBar()->sizeHint().height());

  // Not blank: a window face with text, frames and controls has many shades.
  QSet<QRgb> shades;
  for (int y = 0; y < image.height(); y += 2) {
    for (int x = 0; x < image.width(); x += 2) shades.insert(image.pixel(x, y));
  }
  EXPECT_GT(shades.size(), 20);
}

TEST(WindowRenderer, FailsWhenThePictureCannotBeWritten) {
  TestWindow window;
  EXPECT_FALSE(RenderWindow(window, "/nonexistent-folder/w.png"));
}

TEST(ClippedCaptions, TestWindowHasRoomForEveryCaption) {
  const std::vector<std::string> clipped = ClippedCaptions(TestDeclaration());
  EXPECT_TRUE(clipped.empty()) << ::testing::PrintToString(clipped);
}

TEST(ClippedCaptions, ReportsEachCaptionWithoutRoom) {
  using K = ControlKind;
  struct Case {
    ControlDecl control;
    bool clipped;
  } cases[] = {
      {{10, K::PushButton, "CONFIG", {0, 0, 50, 14}, 0, 0, ""}, false},
      {{11, K::PushButton, "RETURN TO DEFAULT", {0, 0, 50, 14}, 0, 0, ""}, true},
      {{12, K::RadioButton, "Pt100(IPTS-68)", {0, 0, 64, 10}, 0, 0, ""}, false},
      {{13, K::RadioButton, "Pt100(IPTS-68)", {0, 0, 40, 10}, 0, 0, ""}, true},
      {{14, K::CheckBox, "LOCK", {0, 0, 16, 10}, 0, 0, ""}, true},
      {{15, K::StaticText, "OUTPUT TRANSIENT TIME", {0, 0, 70, 20}, 0, 0, ""}, false},  // two lines
      {{16, K::StaticText, "OUTPUT TRANSIENT TIME", {0, 0, 70, 8}, 0, 0, ""}, true},
      {{17, K::GroupBox, "USER ZERO/SPAN ADJUSTMENT", {0, 0, 80, 40}, 0, 0, ""}, true},
      {{18, K::GroupBox, "USER ZERO/SPAN ADJUSTMENT", {0, 0, 140, 40}, 0, 0, ""}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control.id);
    WindowDecl decl;
    decl.width = 200;
    decl.height = 60;
    decl.controls = {c.control};
    const std::vector<std::string> clipped = ClippedCaptions(decl);
    ASSERT_EQ(clipped.size(), c.clipped ? 1u : 0u) << ::testing::PrintToString(clipped);
    if (c.clipped) {
      EXPECT_EQ(
          clipped[0].rfind(std::to_string(c.control.id) + " \"" + c.control.caption + "\": ", 0),
          0u)
          << clipped[0];
    }
  }
}

}  // namespace
}  // namespace norvane::ui::testing
