#include "app/program_options.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <set>

#include "app/start_up.h"
#include "sim/conditioner.h"

namespace norvane::app {

namespace {

// Option names take this many columns of the help; descriptions fit beside
// them in 80.
constexpr std::size_t kNameColumn = 24;

constexpr char kSimulatedModels[] = "6150 6350 6121 6321 6122 6322 6123 6323 6124 6324";

constexpr char kModelsLine[] =
    "Models for --simulate: 6150 6350 6121 6321 6122 6322 6123 6323 6124 6324\n";

constexpr char kScriptActions[] =
    "Script actions: click ID, check ID, set ID TEXT, focus ID, leave ID,\n"
    "select ID N, drop ID (open a combo box's list, which the window may fill\n"
    "anew), spin ID up|down, enter, escape, close, menu ID,\n"
    "answer ok|cancel, file PATH|cancel, cancel-at N (cancel the next operation\n"
    "of many steps when it reaches step N), dump, expect-window TITLE,\n"
    "expect-message TEXT; lines starting with # are comments.\n"
    "Example: printf 'click 1042\\n' > start.txt; norvane --script start.txt --simulate 6121\n";

constexpr char kExitStatuses[] =
    "Exit status of a command: 0 done; 1 the unit refused or did not answer (the\n"
    "message and the step on standard error); 2 a wrong command line; 3 the port\n"
    "cannot be opened (with the reason); 4 the unit is of another model line than\n"
    "the file; 5 a file cannot be read or written (the audit file too); 130\n"
    "interrupted (Ctrl-C stops between two exchanges and ends programming mode).\n"
    "With several --port the worst (highest) status of the units.\n";

constexpr char kDesktopStatuses[] =
    "Exit status without a command: 0 done; 1 a script line could not be applied,\n"
    "another copy is running or the desktop is not available; 2 a wrong command line.\n";

struct CommandEntry {
  Command command;
  const char* name;
  const char* description;
  bool severalPorts;  // --port may be given more than once
};

constexpr CommandEntry kCommands[] = {
    {Command::kPorts, "ports", "The ports on offer, USB adapters with their by-id name", false},
    {Command::kIdentify, "identify", "Model, suffix, versions and serial number of the unit", true},
    {Command::kRead, "read", "The unit's configuration into a file, or its keys", true},
    {Command::kReport, "report", "The unit's configuration report", false},
    {Command::kLog, "log", "The unit's event log, decoded", false},
    {Command::kWrite, "write", "Write a configuration file into the unit (as TRANSFER)", true},
    {Command::kCoef, "coef", "Write a coefficient file into the unit (6150, 6123 lines)", false},
    {Command::kSend, "send", "Send one command as typed, print the answer (service)", false},
};

// How often --audit was given, before or after the command.
std::size_t AuditOptionCount(const CLI::App& app, const CLI::App* command) {
  std::size_t count = app.count("--audit");
  if (command != nullptr && command->get_option_no_throw("--audit") != nullptr) {
    count += command->count("--audit");
  }
  return count;
}

std::string ModelProblem(const std::string& model) {
  sim::ConditionerConfig config;
  config.modelNumber = model;
  if (sim::ConfigProblem(config).empty()) return {};
  return "no simulated conditioner of model \"" + model + "\" (models: " + kSimulatedModels + ")";
}

// Options every command takes, bound to the same fields.
void AddCommonOptions(CLI::App& command, const CommandEntry& entry, ProgramOptions& options,
                      bool& noAudit) {
  CommandOptions& c = options.command;
  if (entry.command != Command::kPorts) {
    command
        .add_option("--port", c.ports,
                    entry.severalPorts ? "COM1..COM9 or a device path; again for more units"
                                       : "COM1..COM9 or a device path")
        ->option_text("PORT")
        ->allow_extra_args(false);
  }
  command
      .add_option("--simulate", options.simulateModel,
                  "A simulated conditioner of MODEL instead of a port")
      ->option_text("MODEL");
  command.add_flag("--json", c.json, "One JSON object per unit on standard output");
  command.add_flag("--trace", c.trace, "Every frame sent and received, on standard error");
  if (entry.command == Command::kWrite || entry.command == Command::kCoef) {
    command.add_option("--audit", options.auditFile, "The audit file (see norvane --help)")
        ->option_text("FILE");
    command.add_flag("--no-audit", noAudit, "Keep no audit row of this write");
  }
  command.add_option("--report-fd", c.reportDescriptor)->group("");  // workers only
  command.footer(std::string(kModelsLine) + "\n" + kExitStatuses);
}

void AddCommandArguments(CLI::App& command, const CommandEntry& entry, CommandOptions& c) {
  switch (entry.command) {
    case Command::kRead:
      command
          .add_option("-o,--output", c.outputFile,
                      "Into FILE (.rzd; .rzf adds a 6150's table); with\n"
                      "several ports, {serial} or {port} in the name")
          ->option_text("FILE");
      break;
    case Command::kWrite:
      command.add_option("FILE", c.file, "The configuration file (.rzd or .rzf)")->required();
      command.add_flag("--trim", c.userTrim, "Also write the file's user zero and span");
      command
          .add_option("--coef", c.coefficientFile,
                      "The table's coefficient text file for a 6150 .rzd")
          ->option_text("FILE");
      break;
    case Command::kCoef:
      command.add_option("FILE", c.file, "The coefficient file")->required();
      break;
    case Command::kSend:
      command.add_option("TEXT", c.text, "The command as typed, such as 60 or 0102")->required();
      break;
    default:
      break;
  }
}

struct Parser {
  CLI::App app{"Configures signal conditioners connected to a serial port.", "norvane"};
  std::vector<std::pair<CLI::App*, const CommandEntry*>> commands;
  bool noAudit = false;
};

std::unique_ptr<Parser> BuildParser(ProgramOptions& options) {
  auto parser = std::make_unique<Parser>();
  CLI::App& app = parser->app;
  app.allow_extras();  // the desktop's words; checked after the parse
  app.get_formatter()->column_width(kNameColumn);
  app.get_formatter()->label("SUBCOMMAND", "COMMAND");
  app.get_formatter()->label("SUBCOMMANDS", "COMMANDS");
  app.get_formatter()->label("Subcommands", "Commands");
  app.add_option("--simulate", options.simulateModel,
                 "Start a simulated conditioner of MODEL and offer its\n"
                 "port first; its line log goes to standard error")
      ->option_text("MODEL");
  app.add_option("--script", options.scriptFile,
                 "Run without a display: apply the actions of FILE, one\n"
                 "a line, to the window on top and print what happened;\n"
                 "message boxes nobody answered get OK")
      ->option_text("FILE");
  app.add_option("--screenshot", options.screenshotFolder,
                 "Write a PNG picture of every window into FOLDER")
      ->option_text("FOLDER");
  app.add_option("--instance-name", options.instanceName,
                 std::string("The name that keeps a second copy from running\n(default ") +
                     kInstanceName + ")")
      ->option_text("NAME");
  app.add_option("--audit", options.auditFile,
                 "Append a row for every write to a unit to FILE\n"
                 "(default $XDG_STATE_HOME/norvane/audit.csv)")
      ->option_text("FILE");
  app.add_flag("--no-audit", parser->noAudit, "Keep no audit record");
  app.footer(std::string(kModelsLine) +
             "A last word \"wexo\" shows the service buttons DEBUG and FACTORY.\n"
             "`norvane COMMAND --help` tells more of each command.\n\n" +
             kExitStatuses + kDesktopStatuses + "\n" + kScriptActions);
  for (const CommandEntry& entry : kCommands) {
    CLI::App* command = app.add_subcommand(entry.name, entry.description);
    command->allow_extras(false);
    command->group("Commands");
    AddCommandArguments(*command, entry, options.command);
    AddCommonOptions(*command, entry, options, parser->noAudit);
    parser->commands.emplace_back(command, &entry);
  }
  return parser;
}

// CLI11's words for a missing value, made ours: "--script needs a value".
std::string ErrorText(const CLI::ParseError& e) {
  std::string text = e.what();
  const std::string missing = ": 1 required";
  const std::size_t at = text.find(missing);
  if (e.get_name() == "ArgumentMismatch" && at != std::string::npos) {
    return text.substr(0, at) + " needs a value";
  }
  return text;
}

bool CheckCommand(const CommandEntry& entry, ProgramOptions& options, std::string& error) {
  CommandOptions& c = options.command;
  c.command = entry.command;
  c.name = entry.name;
  const std::string prefix = c.name + ": ";
  if (!options.simulateModel.empty() && !c.ports.empty()) {
    error = prefix + "give --port or --simulate, not both";
    return false;
  }
  if (entry.command != Command::kPorts && options.simulateModel.empty() && c.ports.empty()) {
    error = prefix + "which port? Give --port PORT (see norvane ports) or --simulate MODEL";
    return false;
  }
  if (c.ports.size() > 1 && !entry.severalPorts) {
    error = prefix + "one --port only";
    return false;
  }
  std::set<std::string> seen;
  for (const std::string& port : c.ports) {
    if (port.empty()) {
      error = prefix + "--port needs a value";
      return false;
    }
    if (!seen.insert(port).second) {
      error = prefix + "the port " + port + " is given twice";
      return false;
    }
  }
  if (c.ports.size() > 1 && !c.outputFile.empty() &&
      c.outputFile.find("{serial}") == std::string::npos &&
      c.outputFile.find("{port}") == std::string::npos) {
    error = prefix + "with several ports -o needs {serial} or {port} in the file name";
    return false;
  }
  if (entry.command == Command::kSend && c.text.empty()) {
    error = prefix + "TEXT is empty";
    return false;
  }
  return true;
}

}  // namespace

bool ParseProgramOptions(const std::vector<std::string>& words, ProgramOptions& options,
                         std::string& error) {
  options = ProgramOptions{};
  // An empty audit file name would quietly mean the default file.
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (words[i] == "--audit=" ||
        (words[i] == "--audit" && i + 1 < words.size() && words[i + 1].empty())) {
      error = "--audit needs a file name";
      return false;
    }
  }
  std::unique_ptr<Parser> parser = BuildParser(options);
  CLI::App& app = parser->app;
  // CLI11 takes the words after the program's name, last first.
  std::vector<std::string> arguments(words.size() > 1 ? words.begin() + 1 : words.end(),
                                     words.end());
  std::reverse(arguments.begin(), arguments.end());
  try {
    app.parse(arguments);
  } catch (const CLI::CallForHelp&) {
    options.mode = ProgramMode::kHelp;
    options.helpText = app.help();
    return true;
  } catch (const CLI::ParseError& e) {
    error = ErrorText(e);
    return false;
  }

  if (parser->noAudit) options.audit = false;
  const CLI::App* given = nullptr;
  for (const auto& [command, entry] : parser->commands) {
    if (command->parsed()) given = command;
  }
  if (AuditOptionCount(app, given) > 0) {
    if (!options.audit) {
      error = "give --audit FILE or --no-audit, not both";
      return false;
    }
  }
  for (const auto& [command, entry] : parser->commands) {
    if (!command->parsed()) continue;
    options.mode = ProgramMode::kCommand;
    if (!app.remaining().empty()) {
      error = "unexpected word " + app.remaining().front();
      return false;
    }
    if (!options.scriptFile.empty() || !options.screenshotFolder.empty()) {
      error = "--script and --screenshot are for the desktop program, not for a command";
      return false;
    }
    if (!options.simulateModel.empty()) {
      const std::string problem = ModelProblem(options.simulateModel);
      if (!problem.empty()) {
        error = "--simulate: " + problem;
        return false;
      }
    }
    return CheckCommand(*entry, options, error);
  }

  for (const std::string& word : app.remaining()) {
    if (word.starts_with("-")) {
      error = "unknown option " + word;
      return false;
    }
  }
  if (!options.scriptFile.empty() && !options.screenshotFolder.empty()) {
    error = "--script and --screenshot cannot be used together";
    return false;
  }
  if (!options.simulateModel.empty()) {
    const std::string problem = ModelProblem(options.simulateModel);
    if (!problem.empty()) {
      error = "--simulate: " + problem;
      return false;
    }
  }
  if (!options.scriptFile.empty()) options.mode = ProgramMode::kScript;
  if (!options.screenshotFolder.empty()) {
    options.mode = ProgramMode::kScreenshot;
    if (!options.simulateModel.empty()) {
      error = "--screenshot needs no conditioner; leave out --simulate";
      return false;
    }
  }
  options.serviceButtons = ServiceWordGiven(words);
  return true;
}

std::string HelpText() {
  ProgramOptions options;
  return BuildParser(options)->app.help();
}

std::vector<std::string> WorkerArguments(const ProgramOptions& options, const std::string& port,
                                         int reportDescriptor) {
  const CommandOptions& c = options.command;
  // Values go with their option ("--port=X") and FILE or TEXT after "--",
  // so a name that begins with "-" is never read as an option.
  std::vector<std::string> words{c.name, "--port=" + port};
  if (c.command == Command::kWrite) {
    if (c.userTrim) words.push_back("--trim");
    if (!c.coefficientFile.empty()) words.push_back("--coef=" + c.coefficientFile);
  }
  if (c.command == Command::kRead && !c.outputFile.empty()) {
    words.push_back("--output=" + c.outputFile);
  }
  if (c.json) words.push_back("--json");
  if (c.trace) words.push_back("--trace");
  if (c.command == Command::kWrite || c.command == Command::kCoef) {
    if (!options.audit) {
      words.push_back("--no-audit");
    } else if (!options.auditFile.empty()) {
      words.push_back("--audit=" + options.auditFile);
    }
  }
  words.push_back("--report-fd=" + std::to_string(reportDescriptor));
  if (c.command == Command::kWrite || c.command == Command::kCoef) {
    words.insert(words.end(), {"--", c.file});
  } else if (c.command == Command::kSend) {
    words.insert(words.end(), {"--", c.text});
  }
  return words;
}

}  // namespace norvane::app
