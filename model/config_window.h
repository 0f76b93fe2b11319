#pragma once
// The configuration window of the five model lines: one class, one ModelLine
// description per line. It shows the configuration record, lets the user
// choose the settings and writes them (CONFIG), returns the conditioner to its
// defaults, and trims the output at zero and span.
//
// The record display, the selectors and the TIME check are public so that the
// configuration file commands (OPEN, SAVE) can be built on them.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/model_line.h"
#include "model/production_steps.h"
#include "model/run_state.h"
#include "ui/window.h"

namespace norvane {
class DeviceLink;
}

namespace norvane::model {

// The windows a configuration window opens that live above it (the report of
// UPLOAD and the event log of LOG INFO are service windows): the shell hands
// in how to make them. A button without its maker does nothing.
struct ConfigWindowOpeners {
  using Maker = std::function<std::unique_ptr<ui::Window>()>;
  Maker report;    // UPLOAD
  Maker eventLog;  // LOG INFO
};

class ConfigWindow : public ui::Window {
 public:
  ConfigWindow(RunState& run, DeviceLink& link, const ModelLine& line,
               ConfigWindowOpeners openers = {});

  const ModelLine& Line() const { return line_; }
  RunState& Run() { return run_; }
  DeviceLink& Link() { return link_; }

  // ui::Window
  const ui::WindowDecl& Declaration() const override { return decl_; }
  void OnInit(ui::Dialog& dialog) override;
  void OnCommand(ui::Dialog& dialog, int id) override;
  void OnFocusLost(ui::Dialog& dialog, int id) override;
  void OnMenu(ui::Dialog& dialog, int id) override;

  // --- Record and controls --------------------------------------------------
  // Shows Run().StoredSettings in the controls. A code the window has no
  // button for gets its message, leaves its group unchecked, and the display
  // goes on.
  void DisplayRecord(ui::Dialog& dialog);

  // Selectors: the code (0..15) of the checked button of a group; with none
  // checked they show "No Select" (unless told to stay quiet, for a caller
  // that reports it later) and give nothing.
  enum class NoSelect { kShow, kQuiet };
  std::optional<int> SelectSensor(ui::Dialog& dialog, NoSelect report = NoSelect::kShow);
  std::optional<int> SelectInputRange(ui::Dialog& dialog, NoSelect report = NoSelect::kShow);
  // A unit with a fixed output (record code "0" or "4") gives that code
  // whatever the buttons say.
  std::optional<int> SelectOutputRange(ui::Dialog& dialog, NoSelect report = NoSelect::kShow);
  // 0 in windows without a burn-out group.
  std::optional<int> SelectBurnout(ui::Dialog& dialog, NoSelect report = NoSelect::kShow);
  std::optional<int> SelectPause(ui::Dialog& dialog, NoSelect report = NoSelect::kShow);

  // The TIME edit holds a whole number 0..60; otherwise the range prompt is
  // shown, the edit gets the focus back, and the result is false.
  bool CheckPauseTime(ui::Dialog& dialog);

  // Keeps the scale edit `id` (0 % or 100 %) within the limits of the current
  // sensor or input range selection.
  void ClampScaleEdit(ui::Dialog& dialog, int id);
  void ClampScaleEdits(ui::Dialog& dialog);

  // --- Device actions ---------------------------------------------------------
  // CONFIG: writes the window's settings, reads the record back and marks the
  // configuration written. Stops at the first failure.
  void WriteSettings(ui::Dialog& dialog);
  // TOOL > RETURN TO DEFAULT, after the user's confirmation.
  void ReturnToDefault(ui::Dialog& dialog);
  // "+" and "-" of the user zero and span: one step, kept within -2047..2047,
  // sent at once.
  void StepTrim(ui::Dialog& dialog, int buttonId);
  // Enter: sends the trim edit that has the focus as typed.
  void SendFocusedTrim(ui::Dialog& dialog);

  // --- Status line (model/config_window_status.cpp) ---------------------------
  // The unit of Run().StoredSettings, the port, and `result`, how the last
  // operation ended, with the time now.
  void ShowStatus(ui::Dialog& dialog, const std::string& result);
  // The same for an operation of `steps` steps that ended with `outcome`;
  // `done` is what a success says ("written and read back").
  void ShowOutcome(ui::Dialog& dialog, const std::string& operation,
                   const OperationOutcome& outcome, int steps, const std::string& done);

 private:
  // The steps of one CONFIG press, for its audit row.
  class WriteSteps;
  // CONFIG once the sensor went out: the other settings and the read-back.
  void WriteAfterSensor(ui::Dialog& dialog, WriteSteps& steps);

  void OnSensorClicked(ui::Dialog& dialog, char code);
  void OnInputRangeClicked(ui::Dialog& dialog, char code);
  void OnBurnoutUpDownClicked(ui::Dialog& dialog);
  void ShowUnits(ui::Dialog& dialog, char rangeCode);
  // Applies the line's burn-out rule to the checked input range.
  void ApplyBurnoutRange(ui::Dialog& dialog);
  bool BurnoutRangeConflict(ui::Dialog& dialog) const;

  // Runs the window `make` gives, if there is a maker.
  void OpenWindow(ui::Dialog& dialog, const ConfigWindowOpeners::Maker& make);

  RunState& run_;
  DeviceLink& link_;
  const ModelLine& line_;
  ui::WindowDecl decl_;
  ConfigWindowOpeners openers_;
};

// The configuration window for a family code ("50", "21", "22", "23", "24"),
// or nullptr for any other.
std::unique_ptr<ConfigWindow> CreateConfigWindow(RunState& run, DeviceLink& link,
                                                 const std::string& family);

}  // namespace norvane::model
