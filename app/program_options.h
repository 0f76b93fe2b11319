#pragma once
// The command line of norvane.

#include <string>
#include <vector>

#include "app/instance_guard.h"

namespace norvane::app {

enum class ProgramMode {
  kDesktop,     // the main window on the desktop
  kScript,      // --script FILE: headless, one action per line
  kScreenshot,  // --screenshot FOLDER: every window to PNG files
  kHelp,
};

struct ProgramOptions {
  ProgramMode mode = ProgramMode::kDesktop;
  std::string scriptFile;
  std::string screenshotFolder;
  std::string simulateModel;  // --simulate MODEL; empty: none
  std::string instanceName = kInstanceName;
  bool serviceButtons = false;  // the last word was the service word
};

// Reads argv (program name first). Words that are not options are allowed:
// only the last word counts, for the service buttons. False with `error` set
// for an unknown option, a missing value or options that exclude each other.
bool ParseProgramOptions(const std::vector<std::string>& words, ProgramOptions& options,
                         std::string& error);

std::string HelpText();

}  // namespace norvane::app
