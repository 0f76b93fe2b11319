#pragma once
// What the desktop and the scripted runs share before the main window opens:
// the simulated conditioner of --simulate and the options of the shell.

#include <memory>
#include <string>

#include "app/program_options.h"
#include "app/shell.h"
#include "sim/pty_conditioner.h"

namespace norvane::app {

struct ProgramRun {
  std::unique_ptr<sim::PtyConditioner> conditioner;  // only with --simulate
  ShellOptions shell;
};

// False, with `error` set, when the simulated conditioner cannot start.
// Its line log goes to standard error.
bool PrepareRun(const ProgramOptions& options, ProgramRun& run, std::string& error);

}  // namespace norvane::app
