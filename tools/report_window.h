#pragma once
// The "CONFIGURATION INFOMATION" window, opened by UPLOAD of the
// configuration windows: reads the conditioner's configuration anew and
// shows it as a report. SAVE stores what the conditioner holds (not what a
// window shows) as a configuration file, for the 6150 line with its table as
// a set value & coefficient file. The configuration record stays as it is;
// it only says which report the conditioner gets.

#include "model/run_state.h"
#include "tools/configuration_report.h"
#include "ui/platform.h"
#include "ui/window.h"

namespace norvane {
class DeviceLink;
}

namespace norvane::tools {

inline constexpr int kReportResource = 147;
inline constexpr int kIdReportText = 1135;
inline constexpr int kIdReportSave = 1180;

ui::WindowDecl BuildReportWindowDecl();

// The save dialog of SAVE: for the 6150 line also offering set value &
// coefficient files, and asking before it replaces a file.
ui::FileDialogOptions ReportFileDialog(ReportModel kind);

class ReportWindow final : public ui::Window {
 public:
  ReportWindow(const RunState& run, DeviceLink& link);

  // ui::Window
  const ui::WindowDecl& Declaration() const override { return decl_; }
  void OnInit(ui::Dialog& dialog) override;
  void OnCommand(ui::Dialog& dialog, int id) override;

 private:
  // The report the connected conditioner gets, by the record's family code.
  ReportModel ReportKind() const;
  void Save(ui::Dialog& dialog);

  const RunState& run_;
  DeviceLink& link_;
  ui::WindowDecl decl_;
};

}  // namespace norvane::tools
