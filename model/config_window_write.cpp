// CONFIG and RETURN TO DEFAULT: the configuration window's writes to the
// conditioner.

#include "link/commands.h"
#include "link/device_link.h"
#include "link/message_table.h"
#include "link/result_codes.h"
#include "link/settings_record.h"
#include "link/text_number.h"
#include "model/audit_trail.h"
#include "model/code_buttons.h"
#include "model/config_window.h"
#include "model/config_window_decl.h"
#include "model/config_window_ids.h"
#include "model/config_window_status.h"
#include "model/config_window_texts.h"
#include "model/production_steps.h"
#include "ui/alert.h"

namespace norvane::model {

namespace {

// Burn-out detection UP or DOWN does not work on the 320mV and 640mV ranges.
constexpr char kRange320mV = '4';
constexpr char kRange640mV = '5';

constexpr const char* kConfigOperation = "CONFIG";
// "01" "02" "13" "03" "04" "05" "07" "08" and the "61" that reads them back.
constexpr int kConfigSteps = 9;

// Beside "ERR(InputRange SPAN)": the span typed and the one the range allows,
// in the unit the window shows beside the edits.
std::string SpanReason(const ModelLine& line, char range, const Limits& allowed, long long width) {
  const char* unit = UnitLabel(line, range);
  const CodeButton* button = ButtonForCode(line.inputRanges, range);
  const std::string rangeName = button != nullptr ? button->caption : std::string(1, range);
  return "100% minus 0% is " + std::to_string(width) + " " + unit + "; the input range " +
         rangeName + " allows a span of " + std::to_string(allowed.min) + " to " +
         std::to_string(allowed.max) + " " + unit + ".";
}

}  // namespace

// How far one CONFIG press got, counted as the audit row counts an
// operation's steps: one for each command the settings send and one for the
// "61" that reads them back.
class ConfigWindow::WriteSteps {
 public:
  WriteSteps(ui::Dialog& dialog, int steps) : dialog_(dialog), steps_(steps) {}

  // The next step's command went out and ended with `result`; a failure
  // shows the step's message (when it has one) after the exchange's own.
  bool Sent(int result, const char* failure = nullptr) {
    ++outcome_.step;
    if (result == kResultOk) return true;
    outcome_.result = result;
    if (failure != nullptr) {
      outcome_.failure = failure;
      Alert(dialog_, failure);
    }
    return false;
  }
  // The press ends before the next step's command goes out, with this
  // message (and the reason beside it, when there is one). Like a stored
  // code that is none of its table, nothing is sent.
  void Refuse(const char* text, const std::string& reason = {}) {
    ++outcome_.step;
    outcome_.result = kResultInvalidCode;
    outcome_.failure = text;
    outcome_.reason = reason;
    Alert(dialog_, text, reason);
  }

  const OperationOutcome& Outcome() const { return outcome_; }
  int Steps() const { return steps_; }

 private:
  ui::Dialog& dialog_;
  int steps_;
  OperationOutcome outcome_;
};

bool ConfigWindow::BurnoutRangeConflict(ui::Dialog& dialog) const {
  const bool upOrDown = dialog.IsChecked(kIdBurnoutUp) || dialog.IsChecked(kIdBurnoutDown);
  const std::optional<char> range = CheckedCode(dialog, line_.inputRanges);
  return upOrDown && range && (*range == kRange320mV || *range == kRange640mV);
}

void ConfigWindow::WriteSettings(ui::Dialog& dialog) {
  if (line_.adcCheck && BurnoutRangeConflict(dialog)) return Alert(dialog, kTextAdcSelect);
  const std::optional<int> sensor = SelectSensor(dialog);
  if (!sensor) return;

  // No "13" for a fixed output (which the selector gives whatever the
  // buttons say), no "05" for a line without burn-out.
  const std::optional<int> output = SelectOutputRange(dialog, NoSelect::kQuiet);
  const bool fixedOutput = output && (*output == 0 || *output == 4);
  const int steps = kConfigSteps - (fixedOutput ? 1 : 0) - (line_.hasBurnout ? 0 : 1);

  // From the sensor's command on, the press writes into the unit and leaves
  // one audit row however it ends.
  WriteSteps written(dialog, steps);
  if (written.Sent(SendSensorType(link_, *sensor), kTextSensorFailed)) {
    WriteAfterSensor(dialog, written);
  }
  AuditRow row;
  row.port = link_.PortName;
  row.model = run_.StoredSettings.model;
  row.serial = run_.StoredSettings.serialNumber;
  row.operation = kConfigOperation;
  SetAuditOutcome(row, written.Outcome(), written.Steps());
  RecordAudit(run_, row);
  ShowOutcome(dialog, kConfigOperation, written.Outcome(), written.Steps(),
              "written and read back");
}

void ConfigWindow::WriteAfterSensor(ui::Dialog& dialog, WriteSteps& steps) {
  const std::optional<int> range = SelectInputRange(dialog, NoSelect::kQuiet);
  if (!range) return steps.Refuse(kTextNoSelect);
  if (!steps.Sent(SendAdcRange(link_, *range), kTextRangeFailed)) return;

  const int zeroPoint = TextToInt(dialog.Text(kIdZeroPoint));
  const int spanPoint = TextToInt(dialog.Text(kIdSpanPoint));
  const char rangeCode = CheckedCode(dialog, line_.inputRanges).value_or('\0');
  const std::optional<Limits> span = SpanLimits(line_, rangeCode);
  // In 64 bits: the edits may hold any int.
  const long long width = static_cast<long long>(spanPoint) - zeroPoint;
  if (span && (width < span->min || width > span->max)) {
    return steps.Refuse(kTextSpanOutOfRange, SpanReason(line_, rangeCode, *span, width));
  }

  const std::optional<int> output = SelectOutputRange(dialog, NoSelect::kQuiet);
  if (!output) return steps.Refuse(kTextNoSelect);
  const bool fixedOutput = *output == 0 || *output == 4;  // never sent
  if (!fixedOutput && !steps.Sent(SendOutputRange(link_, *output), kTextOutputFailed)) return;

  if (!steps.Sent(SendTemp0(link_, zeroPoint), kTextZeroPointFailed)) return;
  if (!steps.Sent(SendTemp100(link_, spanPoint), kTextSpanPointFailed)) return;

  if (line_.hasBurnout) {
    const std::optional<int> burnout = SelectBurnout(dialog, NoSelect::kQuiet);
    if (!burnout) return steps.Refuse(kTextNoSelect);
    if (!steps.Sent(SendBurnout(link_, *burnout), kTextBurnoutFailed)) return;
  }

  const std::optional<int> pause = SelectPause(dialog, NoSelect::kQuiet);
  if (!pause) return steps.Refuse(kTextNoSelect);
  if (!steps.Sent(SendPauseOutput(link_, *pause), kTextPauseOutputFailed)) return;
  const int pauseTime = TextToInt(dialog.Text(kIdPauseTime));
  if (!steps.Sent(SendPauseTime(link_, pauseTime), kTextPauseTimeFailed)) return;

  // The exchange has shown its message; the settings are written but
  // unconfirmed, so the configuration does not count as written.
  if (!steps.Sent(RequestSettings(link_))) return;
  ParseSettings(link_.LastAnswer, run_.StoredSettings);
  const SettingsRecord& record = run_.StoredSettings;
  if (line_.outputRangeWarning && record.outputRange != record.adjustedOutputRange) {
    Alert(dialog, MessageText(kMsgOutputRangeChanged));
  }
  run_.SettingsWritten = true;
}

void ConfigWindow::ReturnToDefault(ui::Dialog& dialog) {
  const ui::MessageResult answer = dialog.platform().ShowMessage(
      MessageText(kMsgSetToDefault), ui::MessageButtons::OkCancel, ui::MessageIcon::Question);
  if (answer != ui::MessageResult::Ok) return;
  // "29", then the "61" that reads the defaults back.
  OperationOutcome outcome;
  if (const int result = SendReturnToDefault(link_); result != kResultOk) {
    outcome = StepOutcome(result, 1);
  } else if (const int read = RequestSettings(link_); read != kResultOk) {
    outcome = StepOutcome(read, 2);
  } else {
    ParseSettings(link_.LastAnswer, run_.StoredSettings);
    DisplayRecord(dialog);
  }
  ShowOutcome(dialog, "RETURN TO DEFAULT", outcome, 2, "done");
}

}  // namespace norvane::model
