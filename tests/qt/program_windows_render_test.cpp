// Every window of the program in the Qt front end: no caption is cut off,
// whichever window opens it (the main window, START, a button of another
// window).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/about_box.h"
#include "app/main_window.h"
#include "app/screenshots.h"
#include "app/window_registry.h"
#include "coef/scale_selection_window.h"
#include "link/device_link.h"
#include "model/run_state.h"
#include "ui/qt/clipped_captions.h"
#include "ui/qt/window_renderer.h"

namespace norvane::app {
namespace {

void ExpectNoCaptionClipped(const ui::WindowDecl& decl) {
  SCOPED_TRACE(decl.title);
  const std::vector<std::string> clipped = ui::ClippedCaptions(decl);
  EXPECT_TRUE(clipped.empty()) << ::testing::PrintToString(clipped);
}

TEST(ProgramWindowsInQt, NoCaptionIsClipped) {
  ui::QuietPlatform platform;
  DeviceLink link(platform);
  RunState state;
  WindowContext context{link, state};
  const WindowRegistry windows = ProgramWindows();
  for (const WindowEntry& entry : windows.Entries()) {
    state.StoredSettings = SampleSettings(entry.sampleModel.empty() ? "6121" : entry.sampleModel);
    const std::unique_ptr<ui::Window> window = entry.make(context);
    ExpectNoCaptionClipped(window->Declaration());
  }
  ExpectNoCaptionClipped(MainWindowDeclaration());
  ExpectNoCaptionClipped(AboutBox().Declaration());
  ExpectNoCaptionClipped(ScaleSelectionWindow(ScaleSelectionRequest{}).Declaration());
}

}  // namespace
}  // namespace norvane::app
