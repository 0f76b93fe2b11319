#pragma once
// --script FILE: the program without a display. Start-up runs as usual, then
// the main window runs on the headless front end and takes the script's
// actions; every window, message and action is printed as it happens.

#include <iosfwd>

#include "app/program_options.h"
#include "app/window_registry.h"

namespace norvane::app {

// 0 when the script ran to its end; 1, with the reason on `err`, when a line
// could not be applied, the script cannot be read or another copy runs.
int RunScriptMode(const ProgramOptions& options, const WindowRegistry& windows, std::ostream& out,
                  std::ostream& err);

}  // namespace norvane::app
