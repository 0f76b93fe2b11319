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
#include "tools/unit_configuration_file.h"
#include "ui/alert.h"

namespace norvane::tools {

namespace {

using ui::Alert;

// The report's own filter for the lines without a table.
constexpr char kConfigurationFileFilter[] = "CONFIGURATION FILE(*.rzd)|*.rzd||";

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
  const model::OperationOutcome saved =
      SaveUnitConfiguration(link_, run_.StoredSettings.ModelNumber(), device, *path);
  if (!saved.Ok()) Alert(dialog, saved.failure);
}

}  // namespace norvane::tools
