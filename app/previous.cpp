#include "app/previous.h"

#include "coef/linearisation_table.h"
#include "link/commands.h"
#include "link/device_link.h"
#include "link/result_codes.h"

namespace norvane::app {
namespace {

constexpr int kEndSteps = 1;  // "99"

bool RepeatsTable(const RunState& run) {
  return run.UserCoefficientsWritten && run.StoredSettings.FamilyCode() == kUserTableFamily &&
         !run.LastCoefficientFile.empty();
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
  const model::Identification id =
      model::IdentifyUnit(link, run.StoredSettings.FamilyCode(), progress);
  if (!id.programming) return id.outcome;

  model::OperationOutcome outcome = id.outcome;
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

}  // namespace norvane::app
