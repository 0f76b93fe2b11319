#pragma once
// The options of norvane-sim.

#include <string>
#include <vector>

#include "sim/conditioner.h"
#include "sim/event_log.h"
#include "sim/faults.h"

namespace norvane::sim {

struct SimOptions {
  ConditionerConfig config;
  std::string linkPath;  // make this a symbolic link to the device
  bool pace = false;
  std::vector<FaultRule> faults;
  std::vector<ErrorSource> errors;  // raised at start
};

enum class CommandLineResult { kRun, kHelp, kError };

// Reads the arguments after the program name.
CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments, SimOptions& options,
                                   std::string& error);

std::string UsageText();

}  // namespace norvane::sim
