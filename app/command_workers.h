#pragma once
// Several ports at once: one worker process per port, each this program run
// again on one port with a report descriptor. A worker writes one line per
// step ("progress STEP STEPS NAME") and its result ("result JSON") there;
// the parent draws one progress line per port on a terminal and collects
// the results.

#include <iosfwd>
#include <string>
#include <vector>

#include "app/program_options.h"
#include "app/unit_result.h"

namespace norvane::app {

// The lines a worker writes on its report descriptor.
std::string ProgressReportLine(const std::string& operation, int step, int steps);
std::string ResultReportLine(const UnitResult& result);

// Runs a worker for each of options.command.ports at once and waits for all
// of them; results in the order of the ports. A worker that ends without a
// result counts as failed with the reason. `program` is the path of this
// program; `progress` (may be null) gets the progress lines drawn.
std::vector<UnitResult> RunWorkers(const ProgramOptions& options, const std::string& program,
                                   std::ostream* progress);

// The path of the running program.
std::string OwnProgramPath();

}  // namespace norvane::app
