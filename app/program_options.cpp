#include "app/program_options.h"

#include "app/start_up.h"
#include "sim/conditioner.h"

namespace norvane::app {

namespace {

bool TakeValue(const std::vector<std::string>& words, std::size_t& i, std::string& value,
               std::string& error) {
  if (i + 1 >= words.size() || words[i + 1].empty()) {
    error = words[i] + " needs a value";
    return false;
  }
  value = words[++i];
  return true;
}

bool SetMode(ProgramOptions& options, ProgramMode mode, std::string& error) {
  if (options.mode != ProgramMode::kDesktop && options.mode != mode) {
    error = "--script and --screenshot cannot be used together";
    return false;
  }
  options.mode = mode;
  return true;
}

}  // namespace

bool ParseProgramOptions(const std::vector<std::string>& words, ProgramOptions& options,
                         std::string& error) {
  options = ProgramOptions{};
  bool help = false;
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--help" || word == "-h") {
      help = true;
    } else if (word == "--script") {
      if (!SetMode(options, ProgramMode::kScript, error) ||
          !TakeValue(words, i, options.scriptFile, error)) {
        return false;
      }
    } else if (word == "--screenshot") {
      if (!SetMode(options, ProgramMode::kScreenshot, error) ||
          !TakeValue(words, i, options.screenshotFolder, error)) {
        return false;
      }
    } else if (word == "--simulate") {
      if (!TakeValue(words, i, options.simulateModel, error)) return false;
      sim::ConditionerConfig config;
      config.modelNumber = options.simulateModel;
      if (!sim::ConfigProblem(config).empty()) {
        error = "--simulate: no simulated conditioner of model \"" + options.simulateModel +
                "\" (models: 6150 6350 6121 6321 6122 6322 6123 6323 6124 6324)";
        return false;
      }
    } else if (word == "--instance-name") {
      if (!TakeValue(words, i, options.instanceName, error)) return false;
    } else if (word.starts_with("--")) {
      error = "unknown option " + word;
      return false;
    }
  }
  if (help) options.mode = ProgramMode::kHelp;
  if (options.mode == ProgramMode::kScreenshot && !options.simulateModel.empty()) {
    error = "--screenshot needs no conditioner; leave out --simulate";
    return false;
  }
  options.serviceButtons = ServiceWordGiven(words);
  return true;
}

std::string HelpText() {
  return "Usage: norvane [OPTIONS] [wexo]\n"
         "Configures signal conditioners connected to a serial port.\n"
         "\n"
         "  (no option)           show the main window on the desktop\n"
         "  --simulate MODEL      start a simulated conditioner of MODEL (6150 6350 6121\n"
         "                        6321 6122 6322 6123 6323 6124 6324) on a pseudo-terminal\n"
         "                        and offer it first in the port list; its line log goes\n"
         "                        to standard error\n"
         "  --script FILE         run without a display: apply the actions of FILE, one a\n"
         "                        line, to the window on top and print what happened;\n"
         "                        message boxes nobody answered get OK\n"
         "  --screenshot FOLDER   write a PNG picture of every window into FOLDER\n"
         "  --instance-name NAME  the name that keeps a second copy from running\n"
         "                        (default test_quenzal)\n"
         "  --help                this text\n"
         "\n"
         "A last word \"wexo\" shows the service buttons DEBUG and FACTORY.\n"
         "\n"
         "Script actions: click ID, check ID, set ID TEXT, focus ID, leave ID,\n"
         "select ID N, spin ID up|down, enter, escape, close, menu ID,\n"
         "answer ok|cancel, file PATH|cancel, cancel-at N (cancel the next operation\n"
         "of many steps when it reaches step N), dump, expect-window TITLE,\n"
         "expect-message TEXT; lines starting with # are comments.\n"
         "Example: printf 'click 1042\\n' > start.txt; norvane --script start.txt --simulate 6121\n"
         "\n"
         "Exit status: 0 done; 1 a script line could not be applied, another copy is\n"
         "running or the desktop is not available; 2 a wrong command line.\n";
}

}  // namespace norvane::app
