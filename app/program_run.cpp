#include "app/program_run.h"

#include <cstdio>

#include "app/simulation.h"

namespace norvane::app {

bool PrepareRun(const ProgramOptions& options, ProgramRun& run, std::string& error) {
  run.shell.instanceName = options.instanceName;
  run.shell.serviceButtons = options.serviceButtons;
  run.shell.auditFile = options.auditFile;
  run.shell.audit = options.audit;
  if (options.simulateModel.empty()) return true;
  run.conditioner = StartSimulation(options.simulateModel, stderr, error);
  if (!run.conditioner) {
    error = "--simulate: " + error;
    return false;
  }
  run.shell.extraPort = run.conditioner->DevicePath();
  run.shell.extraPortDescription = "simulated " + options.simulateModel;
  return true;
}

}  // namespace norvane::app
