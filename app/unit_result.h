#pragma once
// What a command did with one unit: its exit status, the unit as its record
// names it, what went wrong, and what the command read. Printed as text or
// as one JSON object; a worker hands it to its parent as that JSON.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "link/settings_record.h"

namespace norvane::app {

struct UnitResult {
  std::string command;  // "write"
  std::string port;
  int status = 0;                        // exit_status.h
  std::optional<SettingsRecord> record;  // the unit's "61" record, when it was read
  std::vector<std::string> messages;     // the texts the windows would have shown, in order
  std::vector<std::string> reasons;      // the reason beside each message, "" where none
  std::string error;                     // why it failed, one line; empty when done
  std::string operation;                 // an operation of many steps: its name,
  int step = 0;                          // where it failed or was cancelled (0: none),
  int steps = 0;                         // and how many steps it has
  std::string file;                      // the file written or read into
  std::vector<std::pair<std::string, std::string>> settings;  // read without -o
  std::string text;                                           // report, log, or the answer to send

  bool Ok() const { return status == 0; }
};

// "6150-A01 serial 124001" or what of it is known.
std::string UnitName(const UnitResult& result);

// The result as one line of JSON (no line end).
std::string ResultJson(const UnitResult& result);
// Back from ResultJson; nothing for text that is not such an object.
std::optional<UnitResult> ResultFromJson(const std::string& json);

// What a command prints on standard output for a unit that is done.
std::string ResultText(const UnitResult& result);
// The lines for standard error: each message with its reason in brackets,
// then the error, each "norvane: PORT: ..."; empty when there is nothing to
// say. A reason the error line says again is left out of its message's line.
std::string ResultErrorText(const UnitResult& result);

// A reason without the port name it begins with: the lines on standard
// error already name the port, so a device that is the port itself is not
// said twice.
std::string WithoutPortName(const std::string& reason, const std::string& port);

// The table after a run on several ports: port, unit, result.
std::string ResultTable(const std::vector<UnitResult>& results);

}  // namespace norvane::app
