// The record display (record to controls) and the selectors (controls to
// codes) of the configuration window.

#include "link/text_number.h"
#include "model/code_buttons.h"
#include "model/config_window.h"
#include "model/config_window_decl.h"
#include "model/config_window_ids.h"
#include "model/config_window_texts.h"
#include "ui/alert.h"

namespace norvane::model {

namespace {

// Edits show numbers in plain decimal: "+0000100" becomes "100".
std::string PlainDecimal(const std::string& text) {
  return FormatInt("%d", TextToInt(text));
}

bool IsFixedOutput(const std::string& code) {
  return code == "0" || code == "4";
}

}  // namespace

void ConfigWindow::DisplayRecord(ui::Dialog& dialog) {
  const SettingsRecord& record = run_.StoredSettings;

  const CodeButton* sensor = ButtonForCode(line_.sensors, record.sensorType);
  CheckButton(dialog, line_.sensors, sensor);
  if (sensor == nullptr) {
    if (record.sensorType != "0") {
      Alert(dialog, kTextUnknownSensor);
    } else if (line_.userCoefficient == UserCoefficientDisplay::kMessage) {
      Alert(dialog, kTextUserCoefficient);
    }
  }

  const CodeButton* range = ButtonForCode(line_.inputRanges, record.inputRange);
  CheckButton(dialog, line_.inputRanges, range);
  if (range == nullptr) {
    Alert(dialog, kTextUnknownInputRange);
  } else if (line_.unitsFollowInputRange) {
    ShowUnits(dialog, range->code);
  }

  const bool fixed = IsFixedOutput(record.outputRange);
  for (const CodeButton& b : OutputRangeButtons()) dialog.Show(b.id, !fixed);
  dialog.Show(kIdFixedOutput, fixed);
  if (fixed) {
    // The hidden buttons keep their state: the output selector follows the
    // record while it names a fixed output.
    dialog.SetText(kIdFixedOutput,
                   record.outputRange == "0" ? kTextFixedVoltageOutput : kTextFixedCurrentOutput);
  } else {
    const CodeButton* output = ButtonForCode(OutputRangeButtons(), record.outputRange);
    CheckButton(dialog, OutputRangeButtons(), output);
    if (output == nullptr) Alert(dialog, kTextUnknownOutputRange);
  }

  dialog.SetText(kIdZeroPoint, PlainDecimal(record.zeroPoint));
  dialog.SetText(kIdSpanPoint, PlainDecimal(record.spanPoint));

  if (line_.hasBurnout) {
    const CodeButton* burnout = ButtonForCode(BurnoutButtons(), record.burnout);
    if (burnout != nullptr && (burnout->id == kIdBurnoutUp || burnout->id == kIdBurnoutDown)) {
      ApplyBurnoutRange(dialog);
    }
    CheckButton(dialog, BurnoutButtons(), burnout);
    if (burnout == nullptr) Alert(dialog, kTextUnknownBurnout);
  }

  const CodeButton* pause = ButtonForCode(PauseButtons(), record.pauseOutput);
  CheckButton(dialog, PauseButtons(), pause);
  if (pause == nullptr) Alert(dialog, kTextUnknownPauseOutput);

  dialog.SetText(kIdPauseTime, PlainDecimal(record.pauseTime));
  dialog.SetText(kIdUserZero, PlainDecimal(record.userZero));
  dialog.SetText(kIdUserSpan, PlainDecimal(record.userSpan));
}

namespace {

std::optional<int> Select(ui::Dialog& dialog, const std::vector<CodeButton>& buttons,
                          ConfigWindow::NoSelect report) {
  if (const std::optional<char> code = CheckedCode(dialog, buttons)) return CodeValue(*code);
  if (report == ConfigWindow::NoSelect::kShow) Alert(dialog, kTextNoSelect);
  return std::nullopt;
}

}  // namespace

std::optional<int> ConfigWindow::SelectSensor(ui::Dialog& dialog, NoSelect report) {
  return Select(dialog, line_.sensors, report);
}

std::optional<int> ConfigWindow::SelectInputRange(ui::Dialog& dialog, NoSelect report) {
  return Select(dialog, line_.inputRanges, report);
}

std::optional<int> ConfigWindow::SelectOutputRange(ui::Dialog& dialog, NoSelect report) {
  const std::string& recorded = run_.StoredSettings.outputRange;
  if (IsFixedOutput(recorded)) return CodeValue(recorded[0]);
  return Select(dialog, OutputRangeButtons(), report);
}

std::optional<int> ConfigWindow::SelectBurnout(ui::Dialog& dialog, NoSelect report) {
  if (!line_.hasBurnout) return 0;
  return Select(dialog, BurnoutButtons(), report);
}

std::optional<int> ConfigWindow::SelectPause(ui::Dialog& dialog, NoSelect report) {
  return Select(dialog, PauseButtons(), report);
}

}  // namespace norvane::model
