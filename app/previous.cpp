#include "app/previous.h"

#include "coef/linearisation_table.h"
#include "link/commands.h"
#include "link/device_link.h"
#include "link/result_codes.h"
#include "model/audit_trail.h"
#include "model/config_file_menu.h"

namespace norvane::app {
namespace {

constexpr int kEndSteps = 1;  // "99"

bool RepeatsTable(const RunState& run) {
  return run.UserCoefficientsWritten && run.StoredSettings.FamilyCode() == kUserTableFamily &&
         !run.LastCoefficientFile.empty();
}

// PREVIOUS writes settings from memory, not from a file, and reads no record
// back: the model is the repeated configuration's, the serial stays empty.
void RecordPrevious(const DeviceLink& link, const RunState& run,
                    const model::OperationOutcome& outcome, int steps) {
  AuditRow row;
  row.port = link.PortName;
  row.model = run.StoredSettings.model;
  row.operation = kPreviousOperation;
  if (RepeatsTable(run)) row.files = {run.LastCoefficientFile};
  SetAuditOutcome(row, outcome, steps);
  RecordAudit(run, row);
}

model::OperationOutcome Repeat(DeviceLink& link, const RunState& run,
                               ui::OperationProgress& progress) {
  const model::Identification id =
      model::IdentifyUnit(link, run.StoredSettings.FamilyCode(), progress);
  if (!id.programming) return id.outcome;

  model::OperationOutcome outcome = id.outcome;
  if (outcome.result == model::kResultOtherFamily) {
    outcome.reason = model::IncorrectModelReason("the previous configuration",
                                                 run.StoredSettings.model, id.unitModel);
  }
  if (outcome.Ok() && run.SettingsWritten) {
    outcome = model::SendSettings(link, model::SettingsOfRecord(run.StoredSettings), progress);
  }
  if (outcome.Ok() && RepeatsTable(run)) {
    outcome = model::SendTableFile(link, run.LastCoefficientFile, run.LastCoefficientFileLayout,
                                   progress);
  }
  // The ending is the last step of a complete run; on every other way out it
  // goes all the same. Its result changes nothing.
  if (outcome.Ok() && !progress.Next()) outcome = {kResultCancelled, progress.Step(), {}};
  EndProgramming(link);
  return outcome;
}

}  // namespace

int PreviousSteps(const RunState& run) {
  int steps = model::kIdentificationSteps + kEndSteps;
  if (run.SettingsWritten)
    steps += model::SettingsSteps(model::SettingsOfRecord(run.StoredSettings));
  if (RepeatsTable(run)) steps += kLinearisationTableSteps;
  return steps;
}

model::OperationOutcome RepeatPreviousConfiguration(DeviceLink& link, const RunState& run,
                                                    ui::OperationProgress& progress) {
  const model::OperationOutcome outcome = Repeat(link, run, progress);
  RecordPrevious(link, run, outcome, progress.Steps());
  return outcome;
}

}  // namespace norvane::app
