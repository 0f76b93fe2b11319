#pragma once
// The commands of the command-line mode on one unit: identify, read, report,
// log, write, coef and send. Each checks its files before it opens the port,
// opens the port (with the reason when it does not open), runs the same
// exchanges and operations as the windows, ends programming mode on every
// way out once it began, and closes the port again.

#include <string>

#include "app/command_platform.h"
#include "app/program_options.h"
#include "app/unit_result.h"

namespace norvane::app {

// Runs options.command on `port` (a name the port library takes). Messages
// the windows would show are in the result, not printed.
UnitResult RunUnitCommand(const ProgramOptions& options, const std::string& port,
                          CommandPlatform& platform);

// -o of read with several units: "{serial}" and "{port}" (the port's last
// path part) replaced, each made safe for a file name (only letters, digits,
// '.', '_' and '-'; the rest becomes '_'). Empty when the name needs a serial
// number and the unit has none.
std::string OutputFileFor(const std::string& pattern, const std::string& port,
                          const std::string& serial);

}  // namespace norvane::app
