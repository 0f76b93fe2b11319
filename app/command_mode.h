#pragma once
// The command-line mode: `norvane COMMAND [OPTIONS]`. One port runs in this
// process; several --port run one worker process per port at once (the
// serial port library holds one port per process), and the parent shows
// their progress, then a table of the results.

#include <iosfwd>

#include "app/program_options.h"

namespace norvane::app {

// Runs options.command; returns the exit status (exit_status.h). Results go
// to `out`, messages and reasons to `err`.
int RunCommandMode(const ProgramOptions& options, std::ostream& out, std::ostream& err);

}  // namespace norvane::app
