#pragma once
// PREVIOUS: the configuration that the last START (with CONFIG or DOWNLOAD)
// or TRANSFER wrote into one unit, written again into the unit
// now connected, without a window. A plain function over the link and the
// run state; the main window runs it with a progress display and shows how
// it ended.

#include "model/production_steps.h"
#include "model/run_state.h"
#include "ui/progress.h"

namespace norvane {
class DeviceLink;
}

namespace norvane::app {

inline constexpr const char* kPreviousOperation = "PREVIOUS CONFIGURATION";

// The steps of the repeat, for its progress: "91", "60", the settings
// commands when SettingsWritten is set, the 42 table values when the user
// table is repeated, "99".
int PreviousSteps(const RunState& run);

// "91" and "60" (the unit must be of the stored configuration's family);
// when SettingsWritten is set, the stored settings ("01", "02", "13", "03",
// "04", "05", "07", "08" as they apply; never "06", "10" or "11"); when
// UserCoefficientsWritten is set for a 6150/6350 configuration, the table of
// LastCoefficientFile read the way LastCoefficientFileLayout says; "99" on
// every way out once "91" went through. Reads the run state, never changes
// it. Every run leaves one audit row (model/audit_trail.h) in run.Audit.
model::OperationOutcome RepeatPreviousConfiguration(DeviceLink& link, const RunState& run,
                                                    ui::OperationProgress& progress);

}  // namespace norvane::app
