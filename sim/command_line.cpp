/*
 * Turns the program's arguments into SimOptions and builds the help text. ParseCommandLine walks
 * the arguments in order and fills a local SimOptions. It passes that copy to ConfigProblem before
 * copying it out, so the caller's options change only on kRun. UsageText joins fixed text with one
 * wrapped entry per fault kind from FaultKinds() and one line per status code from kStatusCodes,
 * so both lists follow those tables.
 */
#include "sim/command_line.h"

#include <cstdio>

#include "sim/status.h"

namespace norvane::sim {

namespace {

// Accepts one to seven decimal digits and nothing else, so no sign, space or empty text gets
// through. The largest value, 9999999, fits in a long before std::stol runs.
bool ReadMilliseconds(const std::string& text, long& value) {
  if (text.empty() || text.size() > 7) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  value = std::stol(text);
  return true;
}

// One fault kind: its name, then its effect in lines that fit a terminal.
std::string KindLines(const FaultKindInfo& kind) {
  constexpr std::size_t kWidth = 79;
  const std::string indent(19, ' ');
  char name[32];
  // The name column is four spaces, the name padded to 14, and a space: 19 characters, the same as
  // indent, so wrapped lines line up under the first word of the effect.
  std::snprintf(name, sizeof name, "    %-14s ", std::string(kind.name).c_str());
  std::string text;
  std::string line = name;
  std::size_t start = 0;
  // Splits the effect at single spaces and fills lines word by word. A line is flushed only when
  // it already holds a word and the next one would pass 79 characters. Example: at 75 characters a
  // 5-letter word would make 81, so the line is written and the word starts a new line after the
  // 19-space indent.
  while (start < kind.effect.size()) {
    std::size_t end = kind.effect.find(' ', start);
    if (end == std::string_view::npos) end = kind.effect.size();
    std::string_view word = kind.effect.substr(start, end - start);
    if (line.size() > indent.size() && line.size() + 1 + word.size() > kWidth) {
      text += line + "\n";
      line = indent;
    } else if (line.size() > indent.size()) {
      line += ' ';
    }
    line += word;
    // end + 1 steps past the space; after the last word it passes the size and ends the loop.
    start = end + 1;
  }
  return text + line + "\n";
}

}  // namespace

// Options are parsed into a local copy, so on kHelp or kError the caller's options are untouched;
// error is set only on kError. Help returns as soon as it is reached and skips the final config
// check, but an error in an earlier argument is reported first.
CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments, SimOptions& options,
                                   std::string& error) {
  SimOptions parsed;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (option == "--help" || option == "-h") return CommandLineResult::kHelp;
    if (option == "--pace") {
      parsed.pace = true;
      continue;
    }
    if (option == "--refuse-first-code") {
      parsed.config.refuseFirstAccessCode = true;
      continue;
    }
    // Every option not handled above must take a value. The value is the next argument whatever it
    // looks like, so "--model --pace" takes "--pace" as the model number.
    static const std::vector<std::string> withValue{
        "--model", "--link",      "--fixed-output",     "--fault",           "--suffix", "--serial",
        "--error", "--long-time", "--hardware-version", "--software-version"};
    bool known = false;
    for (const std::string& name : withValue) known = known || name == option;
    if (!known) {
      error = "unknown option \"" + option + "\"";
      return CommandLineResult::kError;
    }
    if (i + 1 >= arguments.size()) {
      error = option + " needs a value";
      return CommandLineResult::kError;
    }
    // ++i consumes the value so the loop does not read it as an option. A repeated single-valued
    // option keeps its last value; --fault and --error add one entry per use.
    const std::string& value = arguments[++i];
    if (option == "--model") {
      parsed.config.modelNumber = value;
    } else if (option == "--link") {
      parsed.linkPath = value;
    } else if (option == "--fixed-output") {
      if (value != "0" && value != "4") {
        error = "--fixed-output takes 0 (voltage) or 4 (4-20 mA)";
        return CommandLineResult::kError;
      }
      // Stores the character '0' or '4', matching ConditionerConfig::fixedOutput, where '\0' means
      // selectable.
      parsed.config.fixedOutput = value[0];
    } else if (option == "--fault") {
      FaultRule rule;
      if (!ParseFaultRule(value, rule, error)) {
        error = "--fault: " + error;
        return CommandLineResult::kError;
      }
      parsed.faults.push_back(rule);
    } else if (option == "--suffix") {
      parsed.config.suffix = value;
    } else if (option == "--serial") {
      parsed.config.serialNumber = value;
    } else if (option == "--hardware-version") {
      parsed.config.hardwareVersion = value;
    } else if (option == "--software-version") {
      parsed.config.softwareVersion = value;
    } else if (option == "--error") {
      auto source = ErrorSourceFromName(value);
      if (!source) {
        error = "--error: unknown error source \"" + value + "\"";
        return CommandLineResult::kError;
      }
      parsed.errors.push_back(*source);
    } else if (option == "--long-time") {
      long milliseconds = 0;
      if (!ReadMilliseconds(value, milliseconds)) {
        error = "--long-time takes milliseconds";
        return CommandLineResult::kError;
      }
      parsed.config.longCommandTime = std::chrono::milliseconds(milliseconds);
    }
  }
  // The model number and the widths of suffix, serial and versions are checked here, once, against
  // the finished config, not per option.
  std::string problem = ConfigProblem(parsed.config);
  if (!problem.empty()) {
    error = problem;
    return CommandLineResult::kError;
  }
  options = parsed;
  return CommandLineResult::kRun;
}

// Fixed text comes first, then the fault kinds and status codes generated from their tables.
std::string UsageText() {
  std::string text =
      "Usage: norvane-sim [--model NNNN] [--link PATH] [--pace] [--fixed-output 0|4]\n"
      "                   [--fault RULE]... [options]\n"
      "\n"
      "Runs a simulated signal conditioner on a pseudo-terminal, prints the device\n"
      "to open, logs every frame received and every answer sent, and runs until\n"
      "interrupted (Ctrl-C, SIGTERM or SIGHUP).\n"
      "\n"
      "Options:\n"
      "  --model NNNN           model number: 6150 6350 6121 6321 6122 6322 6123 6323\n"
      "                         6124 6324 (default 6121)\n"
      "  --link PATH            also make PATH a symbolic link to the device (removed\n"
      "                         on exit or at a hang-up; an existing file that is no\n"
      "                         link is kept)\n"
      "  --pace                 send answers at the pace of a 9600-baud line\n"
      "                         (about 1.04 ms per character)\n"
      "  --fixed-output 0|4     fixed voltage (0) or fixed 4-20 mA (4) output: the\n"
      "                         record reports it and \"13\" is refused\n"
      "  --fault RULE           inject a fault (repeatable), see below\n"
      "  --refuse-first-code    refuse the first programming access code of \"91\"\n"
      "  --long-time MS         time \"29\", \"32\", \"35\" and \"59\" take before their\n"
      "                         answer (default 1000)\n"
      "  --suffix TEXT          model suffix, 4 characters (default -A01)\n"
      "  --serial TEXT          serial number, 6 characters (default 124001)\n"
      "  --hardware-version T   3 characters (default 110)\n"
      "  --software-version T   3 characters (default 205)\n"
      "  --error SOURCE         raise an error at start (logged, state \"error\"):\n"
      "                         watchdog power memory adc daout temperature burnout\n"
      "  --help                 this text\n"
      "\n"
      "Fault RULE: KIND[=VALUE][:CODE[:OCCURRENCE]]\n"
      "  CODE is a two-digit command code or \"any\" (default); OCCURRENCE is n for\n"
      "  the n-th such command only, or \"every\" (default). Examples:\n"
      "    --fault no-answer:20:3     the third \"20\" gets no answer\n"
      "    --fault lowercase-crc:61:every\n"
      "    --fault status=03:13:1     the first \"13\" is refused with status 03\n"
      "    --fault delay=4000:60:every\n"
      "    --fault dead:any:5         the line dies at the fifth frame\n"
      "    --fault hang-up:61:1       the first \"61\" pulls the line: the device\n"
      "                               and the --link go, norvane-sim runs on\n"
      "                               without a line until it is stopped\n"
      "  Kinds:\n";
  char line[200];
  for (const FaultKindInfo& kind : FaultKinds()) text += KindLines(kind);
  text +=
      "\n"
      "Answer status codes (a refused command changes nothing):\n";
  for (const StatusCode& status : kStatusCodes) {
    // Code and meaning are string_views with no terminating null, so %.*s prints exactly their
    // size. A line over 199 characters would be cut by snprintf.
    std::snprintf(line, sizeof line, "  %.*s  %.*s\n", static_cast<int>(status.code.size()),
                  status.code.data(), static_cast<int>(status.meaning.size()),
                  status.meaning.data());
    text += line;
  }
  text +=
      "Reading commands (\"60\" to \"63\"), \"91\" and \"99\" are answered at any time;\n"
      "every other command needs programming mode (\"91\" with an access code).\n"
      "A line that does not start with a two-digit code is ignored without answer;\n"
      "stray characters in front of a valid frame are dropped; more than 40\n"
      "characters without a carriage return are discarded.\n";
  return text;
}

}  // namespace norvane::sim
