// CONFIG and RETURN TO DEFAULT: the configuration window's writes to the
// conditioner.

#include "link/commands.h"
#include "link/device_link.h"
#include "link/message_table.h"
#include "link/result_codes.h"
#include "link/settings_record.h"
#include "link/text_number.h"
#include "model/code_buttons.h"
#include "model/config_window.h"
#include "model/config_window_decl.h"
#include "model/config_window_ids.h"
#include "model/config_window_texts.h"
#include "ui/alert.h"

namespace norvane::model {

namespace {

// Burn-out detection UP or DOWN does not work on the 320mV and 640mV ranges.
constexpr char kRange320mV = '4';
constexpr char kRange640mV = '5';

// Runs one command; on failure shows the step's message after the one the
// exchange has shown.
bool Step(ui::Dialog& dialog, int result, const char* failure) {
  if (result == kResultOk) return true;
  Alert(dialog, failure);
  return false;
}

}  // namespace

bool ConfigWindow::BurnoutRangeConflict(ui::Dialog& dialog) const {
  const bool upOrDown = dialog.IsChecked(kIdBurnoutUp) || dialog.IsChecked(kIdBurnoutDown);
  const std::optional<char> range = CheckedCode(dialog, line_.inputRanges);
  return upOrDown && range && (*range == kRange320mV || *range == kRange640mV);
}

void ConfigWindow::WriteSettings(ui::Dialog& dialog) {
  if (line_.adcCheck && BurnoutRangeConflict(dialog)) return Alert(dialog, kTextAdcSelect);

  const std::optional<int> sensor = SelectSensor(dialog);
  if (!sensor || !Step(dialog, SendSensorType(link_, *sensor), kTextSensorFailed)) return;

  const std::optional<int> range = SelectInputRange(dialog);
  if (!range || !Step(dialog, SendAdcRange(link_, *range), kTextRangeFailed)) return;

  const int zeroPoint = TextToInt(dialog.Text(kIdZeroPoint));
  const int spanPoint = TextToInt(dialog.Text(kIdSpanPoint));
  const std::optional<Limits> span =
      SpanLimits(line_, CheckedCode(dialog, line_.inputRanges).value_or('\0'));
  // In 64 bits: the edits may hold any int.
  const long long width = static_cast<long long>(spanPoint) - zeroPoint;
  if (span && (width < span->min || width > span->max)) return Alert(dialog, kTextSpanOutOfRange);

  const std::optional<int> output = SelectOutputRange(dialog);
  if (!output) return;
  const bool fixedOutput = *output == 0 || *output == 4;  // never sent
  if (!fixedOutput && !Step(dialog, SendOutputRange(link_, *output), kTextOutputFailed)) return;

  if (!Step(dialog, SendTemp0(link_, zeroPoint), kTextZeroPointFailed)) return;
  if (!Step(dialog, SendTemp100(link_, spanPoint), kTextSpanPointFailed)) return;

  if (line_.hasBurnout) {
    const std::optional<int> burnout = SelectBurnout(dialog);
    if (!burnout || !Step(dialog, SendBurnout(link_, *burnout), kTextBurnoutFailed)) return;
  }

  const std::optional<int> pause = SelectPause(dialog);
  if (!pause || !Step(dialog, SendPauseOutput(link_, *pause), kTextPauseOutputFailed)) return;
  const int pauseTime = TextToInt(dialog.Text(kIdPauseTime));
  if (!Step(dialog, SendPauseTime(link_, pauseTime), kTextPauseTimeFailed)) return;

  // The exchange has shown its message; the settings are written but
  // unconfirmed, so the configuration does not count as written.
  if (RequestSettings(link_) != kResultOk) return;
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
  if (SendReturnToDefault(link_) != kResultOk) return;
  if (RequestSettings(link_) != kResultOk) return;
  ParseSettings(link_.LastAnswer, run_.StoredSettings);
  DisplayRecord(dialog);
}

}  // namespace norvane::model
