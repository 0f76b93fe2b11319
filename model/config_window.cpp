#include "model/config_window.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "link/text_number.h"
#include "model/code_buttons.h"
#include "model/config_download.h"
#include "model/config_file_menu.h"
#include "model/config_scale.h"
#include "model/config_window_decl.h"
#include "model/config_window_ids.h"
#include "model/config_window_texts.h"
#include "ui/data_exchange.h"
#include "ui/platform.h"

namespace norvane::model {

ConfigWindow::ConfigWindow(RunState& run, DeviceLink& link, const ModelLine& line,
                           ConfigWindowOpeners openers)
    : run_(run),
      link_(link),
      line_(line),
      decl_(BuildConfigWindowDecl(line)),
      openers_(std::move(openers)) {}

std::unique_ptr<ConfigWindow> CreateConfigWindow(RunState& run, DeviceLink& link,
                                                 const std::string& family) {
  const ModelLine* line = FindModelLine(family);
  if (line == nullptr) return nullptr;
  return std::make_unique<ConfigWindow>(run, link, *line);
}

void ConfigWindow::OnInit(ui::Dialog& dialog) {
  dialog.SetSpinRange(kIdPauseTimeSpin, 0, 60);
  DisplayRecord(dialog);
  ShowStatus(dialog, "settings read");
}

void ConfigWindow::OnCommand(ui::Dialog& dialog, int id) {
  if (id == kIdEnterCatcher) return SendFocusedTrim(dialog);  // never closes the window
  if (id == kIdExit) return dialog.End(kIdExit);
  if (id == line_.configButtonId) return WriteSettings(dialog);
  if (id == kIdZeroUp || id == kIdZeroDown || id == kIdSpanUp || id == kIdSpanDown) {
    return StepTrim(dialog, id);
  }
  if (const CodeButton* sensor = ButtonForId(line_.sensors, id)) {
    return OnSensorClicked(dialog, sensor->code);
  }
  if (const CodeButton* range = ButtonForId(line_.inputRanges, id)) {
    return OnInputRangeClicked(dialog, range->code);
  }
  if (line_.hasBurnout && (id == kIdBurnoutUp || id == kIdBurnoutDown)) {
    return OnBurnoutUpDownClicked(dialog);
  }
  if (id == kIdRef) return ChooseScalePreset(*this, dialog);
  if (id == kIdDownload && line_.downloadVisible) return DownloadCoefficients(*this, dialog);
  if (id == kIdUpload) return OpenWindow(dialog, openers_.report);
  if (id == kIdLogInfo) return OpenWindow(dialog, openers_.eventLog);
}

void ConfigWindow::OpenWindow(ui::Dialog& dialog, const ConfigWindowOpeners::Maker& make) {
  if (!make) return;
  const std::unique_ptr<ui::Window> window = make();
  if (window) dialog.platform().RunModal(*window);
}

void ConfigWindow::OnFocusLost(ui::Dialog& dialog, int id) {
  if (id == kIdZeroPoint || id == kIdSpanPoint) {
    ClampScaleEdit(dialog, id);
  } else if (id == kIdPauseTime) {
    CheckPauseTime(dialog);
  }
}

void ConfigWindow::OnMenu(ui::Dialog& dialog, int id) {
  if (id == kMenuOpen) return OpenConfigurationFile(*this, dialog);
  if (id == kMenuSave) return SaveConfigurationFile(*this, dialog);
  if (id == kMenuReturnToDefault) return ReturnToDefault(dialog);
}

// ---- Clicks that bring other changes -------------------------------------------

void ConfigWindow::OnSensorClicked(ui::Dialog& dialog, char code) {
  if (line_.autoRangeForSensor == nullptr) return;
  if (const std::optional<char> range = line_.autoRangeForSensor(code)) {
    CheckButton(dialog, line_.inputRanges, ButtonForCode(line_.inputRanges, *range));
  }
  ClampScaleEdits(dialog);
}

void ConfigWindow::OnInputRangeClicked(ui::Dialog& dialog, char code) {
  if (line_.unitsFollowInputRange) ShowUnits(dialog, code);
  ClampScaleEdits(dialog);
}

void ConfigWindow::OnBurnoutUpDownClicked(ui::Dialog& dialog) {
  ApplyBurnoutRange(dialog);
}

void ConfigWindow::ApplyBurnoutRange(ui::Dialog& dialog) {
  if (line_.rangeForBurnoutUpDown == nullptr) return;
  const std::optional<char> range = CheckedCode(dialog, line_.inputRanges);
  if (!range) return;
  if (const std::optional<char> replaced = line_.rangeForBurnoutUpDown(*range)) {
    CheckButton(dialog, line_.inputRanges, ButtonForCode(line_.inputRanges, *replaced));
  }
}

void ConfigWindow::ShowUnits(ui::Dialog& dialog, char rangeCode) {
  const char* unit = UnitForInputRange(rangeCode);
  dialog.SetText(kIdZeroUnit, unit);
  dialog.SetText(kIdSpanUnit, unit);
}

// ---- Checks of typed values --------------------------------------------------

void ConfigWindow::ClampScaleEdit(ui::Dialog& dialog, int id) {
  const Limits limits = ScaleLimits(line_, CheckedCode(dialog, line_.sensors),
                                    CheckedCode(dialog, line_.inputRanges));
  const int value = TextToInt(dialog.Text(id));
  // A value within the limits keeps its text as typed (leading zeros and all).
  if (value < limits.min) {
    dialog.SetText(id, FormatInt("%d", limits.min));
  } else if (value > limits.max) {
    dialog.SetText(id, FormatInt("%d", limits.max));
  }
}

void ConfigWindow::ClampScaleEdits(ui::Dialog& dialog) {
  ClampScaleEdit(dialog, kIdZeroPoint);
  ClampScaleEdit(dialog, kIdSpanPoint);
}

bool ConfigWindow::CheckPauseTime(ui::Dialog& dialog) {
  // The platform's standard prompt, and the focus back into the edit.
  return ui::ExchangeInteger(dialog, kIdPauseTime, 0, 60).has_value();
}

}  // namespace norvane::model
