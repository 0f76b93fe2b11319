// The desktop and picture modes on the Qt front end.

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <QString>
#include <QtGlobal>

#include "app/front_end.h"
#include "app/program_run.h"
#include "app/screenshots.h"
#include "ui/qt/application_setup.h"
#include "ui/qt/qt_platform.h"
#include "ui/qt/window_renderer.h"

namespace norvane::app {

namespace {

// Drawing offscreen, Qt says things about its offscreen platform that are
// no fault of the pictures (no size hints, no runtime folder): keep them out
// of the list of pictures; everything else still goes to standard error.
void QuietOffscreenMessages(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
  for (const char* known : {"This plugin does not support", "XDG_RUNTIME_DIR not set"}) {
    if (message.contains(QLatin1String(known))) return;
  }
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace

int RunDesktopMode(const ProgramOptions& options, const WindowRegistry& windows, int& argc,
                   char** argv) {
  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "norvane: no display (DISPLAY is not set); to run without one use "
                 "--script FILE, see norvane --help\n");
    return 1;
  }
  ProgramRun run;
  std::string error;
  if (!PrepareRun(options, run, error)) {
    std::fprintf(stderr, "norvane: %s\n", error.c_str());
    return 1;
  }
  const auto application = ui::CreateApplication(argc, argv);
  ui::QtPlatform platform;
  Shell shell(platform, windows, run.shell);
  if (!shell.StartUp()) return 1;
  platform.RunModal(shell.Main());
  return 0;
}

int RunScreenshotMode(const ProgramOptions& options, const WindowRegistry& windows, int& argc,
                      char** argv) {
  // Pictures need no screen: draw offscreen unless a display is at hand.
  if (!HasDisplay()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  qInstallMessageHandler(QuietOffscreenMessages);
  const auto application = ui::CreateApplication(argc, argv);
  ui::QuietPlatform platform;
  const WindowPainter paint = [&platform](ui::Window& window, const std::string& path) {
    return ui::RenderWindow(window, platform, path);
  };
  return WriteScreenshots(options, windows, platform, paint, std::cout, std::cerr);
}

}  // namespace norvane::app
