#pragma once
// The words of a configuration window's status line: the unit START
// identified, the port it is on, and how the window's last operation ended.
// ConfigWindow::ShowStatus puts them together with the time.

#include <string>

#include "link/settings_record.h"
#include "model/production_steps.h"

namespace norvane::model {

// "6121-A01  serial 124001  hw 110  sw 205"; "no unit identified" for an
// empty record.
std::string UnitSummary(const SettingsRecord& record);

// How an operation of `steps` steps ended: "CONFIG written and read back"
// (`done` says a success), "DOWNLOAD cancelled at step 5 of 42", "CONFIG
// failed at step 2 of 8: ERR(cmdRange)", or, when it was refused before its
// first step (`steps` 0), "DOWNLOAD refused: INCORRECT CONDITIONER TYPE NO.".
// One of a single step fails without its number: "USER ZERO 12 failed: ERR(zero)".
// A failure without a text of its own names the exchange's message.
std::string OutcomeSummary(const std::string& operation, const OperationOutcome& outcome, int steps,
                           const std::string& done);

// How one exchange of an operation ended: `result` at step `step`, with
// `failure` as its text when it failed.
OperationOutcome StepOutcome(int result, int step, const std::string& failure = "");

// The whole line: "6121-A01  serial 124001  hw 110  sw 205  on /dev/pts/3  —
// CONFIG written and read back 14:03:12".
std::string StatusLineText(const SettingsRecord& record, const std::string& port,
                           const std::string& result, const std::string& time);

// The local time now, "14:03:12".
std::string ClockTime();

}  // namespace norvane::model
