#pragma once
// The modes that need a desktop toolkit. With Qt built in they run on it;
// without, they say so and fail (front_end_qt.cpp or front_end_none.cpp).

#include "app/program_options.h"
#include "app/window_registry.h"

namespace norvane::app {

// The main window on the desktop. 1 when there is no display or no toolkit.
int RunDesktopMode(const ProgramOptions& options, const WindowRegistry& windows, int& argc,
                   char** argv);
// --screenshot: offscreen when there is no display.
int RunScreenshotMode(const ProgramOptions& options, const WindowRegistry& windows, int& argc,
                      char** argv);

}  // namespace norvane::app
