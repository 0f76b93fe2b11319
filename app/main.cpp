// norvane: the configuration program. main() reads the command line and
// hands over to the mode it asks for.

#include <iostream>
#include <string>
#include <vector>

#include "app/command_mode.h"
#include "app/front_end.h"
#include "app/program_options.h"
#include "app/script_mode.h"
#include "app/window_registry.h"

int main(int argc, char** argv) {
  using namespace norvane::app;
  ProgramOptions options;
  std::string error;
  if (!ParseProgramOptions(std::vector<std::string>(argv, argv + argc), options, error)) {
    std::cerr << "norvane: " << error << "\nTry norvane --help.\n";
    return 2;
  }
  const WindowRegistry windows = ProgramWindows();
  switch (options.mode) {
    case ProgramMode::kHelp:
      std::cout << options.helpText;
      return 0;
    case ProgramMode::kCommand:
      return RunCommandMode(options, std::cout, std::cerr);
    case ProgramMode::kScript:
      return RunScriptMode(options, windows, std::cout, std::cerr);
    case ProgramMode::kScreenshot:
      return RunScreenshotMode(options, windows, argc, argv);
    case ProgramMode::kDesktop:
      break;
  }
  return RunDesktopMode(options, windows, argc, argv);
}
