// FILE > OPEN and FILE > SAVE of the configuration windows.

#include "model/config_file_menu.h"

#include <cstdio>
#include <optional>
#include <string>

#include "coef/linearisation_table.h"
#include "link/commands.h"
#include "link/device_link.h"
#include "link/result_codes.h"
#include "model/config_file.h"
#include "model/config_window.h"
#include "model/config_window_ids.h"
#include "model/config_window_texts.h"
#include "model/model_line.h"
#include "ui/alert.h"

namespace norvane::model {
namespace {

constexpr char kSetValueFileFilter[] =
    "CONFIGURATION FILE(*.rzd)|*.rzd|;SET VALUE & COEFFICIENT FILE(*.rzf)|*.rzf||";
constexpr char kConfigurationFileFilter[] = "CONFIGURATION FILE?(*.rzd)|*.rzd||";

// A file setting shown through the record display: the record field it is put
// into while the display runs, and the edit that shows it (0: a radio group).
struct ShownSetting {
  std::string ConfigurationFileSettings::*file;
  std::string SettingsRecord::*record;
  int edit;
};

constexpr ShownSetting kShownSettings[] = {
    {&ConfigurationFileSettings::TC, &SettingsRecord::sensorType, 0},
    {&ConfigurationFileSettings::ADC, &SettingsRecord::inputRange, 0},
    {&ConfigurationFileSettings::outrange, &SettingsRecord::outputRange, 0},
    {&ConfigurationFileSettings::T_m0, &SettingsRecord::zeroPoint, kIdZeroPoint},
    {&ConfigurationFileSettings::T_m100, &SettingsRecord::spanPoint, kIdSpanPoint},
    {&ConfigurationFileSettings::burnout, &SettingsRecord::burnout, 0},
    {&ConfigurationFileSettings::PAUSE, &SettingsRecord::pauseOutput, 0},
    {&ConfigurationFileSettings::PAUSEtime, &SettingsRecord::pauseTime, kIdPauseTime},
    {&ConfigurationFileSettings::user0data, &SettingsRecord::userZero, kIdUserZero},
    {&ConfigurationFileSettings::userSdata, &SettingsRecord::userSpan, kIdUserSpan},
};

// The record still describes the conditioner after OPEN: the fields the
// display reads are lent to the file's values and put back when the display
// is over, even when it is left through an exception.
class BorrowedRecord {
 public:
  explicit BorrowedRecord(SettingsRecord& record) : record_(record), kept_(record) {}
  ~BorrowedRecord() {
    record_.model = kept_.model;
    for (const ShownSetting& setting : kShownSettings) {
      record_.*setting.record = kept_.*setting.record;
    }
  }
  BorrowedRecord(const BorrowedRecord&) = delete;
  BorrowedRecord& operator=(const BorrowedRecord&) = delete;

 private:
  SettingsRecord& record_;
  const SettingsRecord kept_;
};

bool ServesModel(const ModelLine& line, const std::string& module) {
  return module == line.models[0] || module == line.models[1];
}

bool UsesSetValueFile(const ModelLine& line, const std::string& path) {
  return line.setValueFiles && IsSetValueFile(path);
}

void ShowFileSettings(ConfigWindow& window, ui::Dialog& dialog,
                      const ConfigurationFileSettings& file) {
  {
    BorrowedRecord borrowed(window.Run().StoredSettings);
    for (const ShownSetting& setting : kShownSettings) {
      window.Run().StoredSettings.*setting.record = file.*setting.file;
    }
    window.DisplayRecord(dialog);
  }
  // The display shows a missing number as 0; the file has none, so the edit
  // stays empty.
  for (const ShownSetting& setting : kShownSettings) {
    if (setting.edit != 0 && (file.*setting.file).empty()) dialog.SetText(setting.edit, "");
  }
}

// A selector's code as saved: upper-case hexadecimal without leading zeros;
// no selection (-1) is "FFFFFFFF".
std::string CodeText(std::optional<int> code) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(code.value_or(-1)));
  return text;
}

// Reads the conditioner's table ("63") into the set value & coefficient file.
void SaveLinearisationTable(ConfigWindow& window, ui::Dialog& dialog, const std::string& path) {
  DeviceLink& link = window.Link();
  if (RequestCoefficientInfo(link) != kResultOk) return Alert(dialog, kTextLinearisationFailed);
  const std::optional<LinearisationTable> table = LinearisationTableFromAnswer(link.LastAnswer);
  if (!table) return Alert(dialog, kTextLinearisationFailed);
  if (!WriteLinearisationKeys(path, *table)) Alert(dialog, kTextSaveFailed);
}

// Writes the table of a set value & coefficient file to the conditioner, 42
// steps the user can follow and cancel. False when it stopped early; the
// user has been told why.
bool SendFileTable(ConfigWindow& window, ui::Dialog& dialog, const std::string& path) {
  const LinearisationTable table = ReadLinearisationKeys(path, kSettingsBufferSize);
  ui::OperationProgress progress(dialog.platform(), kLinearisationTableOperation,
                                 kLinearisationTableSteps);
  const int result = SendLinearisationTable(window.Link(), table, progress);
  progress.End();
  window.ShowOutcome(dialog, "FILE > OPEN table",
                     OutcomeOfSteps(result, progress, kTextLinearisationFailed), progress.Steps(),
                     "written");
  if (result == kResultCancelled) {
    Alert(dialog, ui::CancelledText(progress.Step(), progress.Steps()));
    return false;
  }
  if (result != kResultOk) {
    Alert(dialog, kTextLinearisationFailed);
    return false;
  }
  return true;
}

}  // namespace

std::string IncorrectModelReason(const std::string& stored, const std::string& storedModel,
                                 const std::string& unitModel) {
  std::string reason =
      stored + (storedModel.empty() ? " names no model" : " is for a " + storedModel);
  if (unitModel.empty()) return reason + "; the unit names no model.";
  reason += "; the unit is a " + unitModel;
  // Model numbers carry the family code in their third and fourth digits.
  const ModelLine* line = unitModel.size() >= 4 ? FindModelLine(unitModel.substr(2, 2)) : nullptr;
  if (line != nullptr) {
    reason += std::string(", of the ") + line->models[0] + "/" + line->models[1] + " line";
  }
  return reason + ".";
}

ui::FileDialogOptions ConfigurationFileDialog(const ModelLine& line, bool save) {
  ui::FileDialogOptions options;
  options.save = save;
  options.filter = line.setValueFiles ? kSetValueFileFilter : kConfigurationFileFilter;
  options.defaultExtension = "rzd";
  options.initialName = "*.rzd";
  options.hideReadOnly = true;
  options.mustExist = !save;
  // SAVE replaces the settings of an existing file: ask first.
  options.overwritePrompt = save;
  return options;
}

void OpenConfigurationFile(ConfigWindow& window, ui::Dialog& dialog) {
  const std::optional<std::string> path =
      dialog.platform().ChooseFile(ConfigurationFileDialog(window.Line(), false));
  if (!path) {
    window.CheckPauseTime(dialog);
    return;
  }
  const ConfigurationFileSettings file = ReadConfigurationFile(*path);
  if (!ServesModel(window.Line(), file.module)) {
    return Alert(
        dialog, kTextIncorrectModel,
        IncorrectModelReason("the file " + *path, file.module, window.Run().StoredSettings.model));
  }

  ShowFileSettings(window, dialog, file);

  // Only the table goes to the conditioner now; the settings wait for CONFIG.
  if (UsesSetValueFile(window.Line(), *path) && !SendFileTable(window, dialog, *path)) return;
  window.CheckPauseTime(dialog);
}

void SaveConfigurationFile(ConfigWindow& window, ui::Dialog& dialog) {
  const std::optional<std::string> path =
      dialog.platform().ChooseFile(ConfigurationFileDialog(window.Line(), true));
  if (!path) return;
  window.CheckPauseTime(dialog);  // a wrong TIME is saved as typed after the prompt

  // `module` and the settings are written in one go, so no file is ever left
  // with part of a configuration. A file that cannot be written ends the save
  // with its message alone; once it is written, each group without a choice
  // says "No Select", in the order of the keys.
  using NoSelect = ConfigWindow::NoSelect;
  const std::optional<int> sensor = window.SelectSensor(dialog, NoSelect::kQuiet);
  const std::optional<int> range = window.SelectInputRange(dialog, NoSelect::kQuiet);
  const std::optional<int> output = window.SelectOutputRange(dialog, NoSelect::kQuiet);
  const std::optional<int> burnout = window.SelectBurnout(dialog, NoSelect::kQuiet);
  const std::optional<int> pause = window.SelectPause(dialog, NoSelect::kQuiet);

  ConfigurationFileSettings settings;
  settings.module = window.Run().StoredSettings.ModelNumber();
  settings.TC = CodeText(sensor);
  settings.ADC = CodeText(range);
  settings.outrange = CodeText(output);
  settings.T_m0 = dialog.Text(kIdZeroPoint);
  settings.T_m100 = dialog.Text(kIdSpanPoint);
  settings.burnout = CodeText(burnout);
  settings.PAUSE = CodeText(pause);
  settings.PAUSEtime = dialog.Text(kIdPauseTime);
  settings.user0data = dialog.Text(kIdUserZero);
  settings.userSdata = dialog.Text(kIdUserSpan);

  if (!WriteConfigurationFile(*path, settings)) return Alert(dialog, kTextSaveFailed);
  for (const std::optional<int>& code : {sensor, range, output, burnout, pause}) {
    if (!code) Alert(dialog, kTextNoSelect);
  }
  if (UsesSetValueFile(window.Line(), *path)) SaveLinearisationTable(window, dialog, *path);
}

}  // namespace norvane::model
