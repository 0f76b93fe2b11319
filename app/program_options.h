#pragma once
// The command line of norvane: the desktop program and its options, or one
// of the commands of the command-line mode (`norvane write unit.rzf --port
// /dev/ttyUSB0`).

#include <string>
#include <vector>

#include "app/instance_guard.h"

namespace norvane::app {

enum class ProgramMode {
  kDesktop,     // the main window on the desktop
  kScript,      // --script FILE: headless, one action per line
  kScreenshot,  // --screenshot FOLDER: every window to PNG files
  kHelp,        // print helpText
  kCommand,     // a command of the command-line mode
};

enum class Command { kNone, kPorts, kIdentify, kRead, kReport, kLog, kWrite, kCoef, kSend };

// What a command of the command-line mode was asked to do.
struct CommandOptions {
  Command command = Command::kNone;
  std::string name;                // "write", as typed
  std::vector<std::string> ports;  // --port, in the order given; several for some commands
  std::string file;                // write, coef: the file to write into the unit
  std::string outputFile;          // read -o: where the configuration goes
  std::string coefficientFile;     // write --coef: the table of a 6150/6350 .rzd
  bool userTrim = false;           // write --trim: also the user zero and span
  std::string text;                // send: the command as typed
  bool json = false;               // one JSON object per unit on standard output
  bool trace = false;              // the frame trace on standard error
  // A worker's report descriptor (given by the parent of a run on several
  // ports, never by a user): progress and the result go there.
  int reportDescriptor = -1;
};

struct ProgramOptions {
  ProgramMode mode = ProgramMode::kDesktop;
  std::string scriptFile;
  std::string screenshotFolder;
  std::string simulateModel;  // --simulate MODEL; empty: none
  std::string instanceName = kInstanceName;
  bool serviceButtons = false;  // the last word was the service word
  std::string auditFile;        // --audit FILE; empty: the default place
  bool audit = true;            // false with --no-audit
  CommandOptions command;
  std::string helpText;  // for kHelp: the program's or the command's help
};

// Reads argv (program name first). Without a command, words that are not
// options are allowed: only the last word counts, for the service buttons.
// False with `error` set for an unknown option or word, a missing value or
// options that exclude each other.
bool ParseProgramOptions(const std::vector<std::string>& words, ProgramOptions& options,
                         std::string& error);

// The program's help: the desktop's options, the commands and their exit
// statuses, the script actions.
std::string HelpText();

// The words that run `options` again as a worker on one port, reporting on
// descriptor `reportDescriptor` (the program's path first is the caller's).
std::vector<std::string> WorkerArguments(const ProgramOptions& options, const std::string& port,
                                         int reportDescriptor);

}  // namespace norvane::app
