#include "tools/report_window.h"

#include <optional>
#include <string>

#include "coef/linearisation_keys.h"
#include "coef/linearisation_table.h"
#include "link/commands.h"
#include "link/device_link.h"
#include "link/settings_record.h"
#include "model/config_file.h"
#include "model/config_file_menu.h"
#include "model/model_line.h"
#include "ui/alert.h"

namespace norvane::tools {

namespace {

using ui::Alert;

// The report's own filter for the lines without a table.
constexpr char kConfigurationFileFilter[] = "CONFIGURATION FILE(*.rzd)|*.rzd||";

// The conditioner's settings as a configuration file holds them: the
// characters of its answer, unchanged.
ConfigurationFileSettings FileSettingsOf(const std::string& module, const SettingsRecord& device) {
  ConfigurationFileSettings file;
  file.module = module;
  file.TC = device.sensorType;
  file.ADC = device.inputRange;
  file.outrange = device.outputRange;
  file.T_m0 = device.zeroPoint;
  file.T_m100 = device.spanPoint;
  file.burnout = device.burnout;
  file.PAUSE = device.pauseOutput;
  file.PAUSEtime = device.pauseTime;
  file.user0data = device.userZero;
  file.userSdata = device.userSpan;
  return file;
}

}  // namespace

ui::FileDialogOptions ReportFileDialog(ReportModel kind) {
  if (kind == ReportModel::kLinearised) {
    // The 6150 window's own dialog: both kinds of file.
    return model::ConfigurationFileDialog(*model::FindModelLine(kUserTableFamily), true);
  }
  ui::FileDialogOptions options;
  options.save = true;
  options.filter = kConfigurationFileFilter;
  options.defaultExtension = "rzd";
  options.initialName = "*.rzd";
  return options;
}

ReportWindow::ReportWindow(const RunState& run, DeviceLink& link)
    : run_(run), link_(link), decl_(BuildReportWindowDecl()) {}

ReportModel ReportWindow::ReportKind() const {
  return ReportModelOf(run_.StoredSettings.FamilyCode());
}

void ReportWindow::OnInit(ui::Dialog& dialog) {
  const ReportReading reading = ReadConfigurationReport(link_, ReportKind());
  if (reading.result != kResultOk) return Alert(dialog, kTextTestFailed);
  dialog.SetText(kIdReportText, reading.text);
}

void ReportWindow::OnCommand(ui::Dialog& dialog, int id) {
  if (id == kIdReportSave) return Save(dialog);
  ui::Window::OnCommand(dialog, id);
}

void ReportWindow::Save(ui::Dialog& dialog) {
  // The file gets the conditioner's answer or nothing: after a failed "61"
  // LastAnswer holds no settings.
  if (RequestSettings(link_) != kResultOk) return Alert(dialog, kTextTestFailed);
  SettingsRecord device;
  ParseSettings(link_.LastAnswer, device);

  const ReportModel kind = ReportKind();
  const std::optional<std::string> path = dialog.platform().ChooseFile(ReportFileDialog(kind));
  if (!path) return;
  const ConfigurationFileSettings file = FileSettingsOf(run_.StoredSettings.ModelNumber(), device);
  if (!WriteConfigurationFile(*path, file)) return Alert(dialog, model::kTextSaveFailed);
  if (kind == ReportModel::kLinearised && IsSetValueFile(*path)) SaveTable(dialog, *path);
}

// The conditioner's table beside the settings; a failed or short "63" writes
// no table keys.
void ReportWindow::SaveTable(ui::Dialog& dialog, const std::string& path) {
  if (RequestCoefficientInfo(link_) != kResultOk) return Alert(dialog, kTextTestFailed);
  const std::optional<LinearisationTable> table = LinearisationTableFromAnswer(link_.LastAnswer);
  if (!table) return Alert(dialog, kTextTestFailed);
  if (!WriteLinearisationKeys(path, *table)) Alert(dialog, model::kTextSaveFailed);
}

}  // namespace norvane::tools
