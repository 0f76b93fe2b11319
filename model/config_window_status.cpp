#include "model/config_window_status.h"

#include <ctime>

#include "link/device_link.h"
#include "link/message_table.h"
#include "link/result_codes.h"
#include "model/config_window.h"
#include "ui/progress.h"

namespace norvane::model {
namespace {

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void AddPart(std::string& line, const char* name, const std::string& value) {
  const std::string trimmed = Trimmed(value);
  if (trimmed.empty()) return;
  if (!line.empty()) line += "  ";
  line += name;
  line += trimmed;
}

// What went wrong at a failed step: its own text, else the message the
// exchange showed for its result.
std::string FailureText(const OperationOutcome& outcome) {
  if (!outcome.failure.empty()) return outcome.failure;
  if (const std::optional<int> message = MessageIdForResult(outcome.result)) {
    if (const char* text = MessageText(*message)) return text;
  }
  return "result " + std::to_string(outcome.result);
}

}  // namespace

std::string UnitSummary(const SettingsRecord& record) {
  std::string line;
  AddPart(line, "", record.model);
  AddPart(line, "serial ", record.serialNumber);
  AddPart(line, "hw ", record.hardwareVersion);
  AddPart(line, "sw ", record.softwareVersion);
  return line.empty() ? "no unit identified" : line;
}

std::string OutcomeSummary(const std::string& operation, const OperationOutcome& outcome, int steps,
                           const std::string& done) {
  if (outcome.Ok()) return operation + " " + done;
  const std::string where = std::to_string(outcome.step) + " of " + std::to_string(steps);
  if (outcome.result == kResultCancelled) return operation + " cancelled at step " + where;
  if (steps == 0) return operation + " refused: " + FailureText(outcome);
  if (steps == 1) return operation + " failed: " + FailureText(outcome);
  return operation + " failed at step " + where + ": " + FailureText(outcome);
}

OperationOutcome StepOutcome(int result, int step, const std::string& failure) {
  OperationOutcome outcome;
  if (result == kResultOk) return outcome;
  outcome.result = result;
  outcome.step = step;
  outcome.failure = failure;
  return outcome;
}

std::string StatusLineText(const SettingsRecord& record, const std::string& port,
                           const std::string& result, const std::string& time) {
  std::string line = UnitSummary(record);
  line += port.empty() ? "  no port" : "  on " + port;
  if (!result.empty()) line += "  \u2014  " + result + " " + time;
  return line;
}

std::string ClockTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

// ---- The window's status line ------------------------------------------------

void ConfigWindow::ShowStatus(ui::Dialog& dialog, const std::string& result) {
  dialog.SetStatusLine(StatusLineText(run_.StoredSettings, link_.PortName, result, ClockTime()));
}

void ConfigWindow::ShowOutcome(ui::Dialog& dialog, const std::string& operation,
                               const OperationOutcome& outcome, int steps,
                               const std::string& done) {
  ShowStatus(dialog, OutcomeSummary(operation, outcome, steps, done));
}

}  // namespace norvane::model
