#pragma once
// The steps that the file transfer and PREVIOUS share when they program a
// unit from a stored configuration: identifying the connected unit ("91",
// "60" and the family check), the settings commands in their order, the user
// linearisation table read from its file, and how a run ends.
//
// These are plain functions over the link: they count their steps in the
// caller's OperationProgress, look for a cancel before each exchange, never
// during one, show no window of their own (the exchange still shows its
// message), and return how they ended. The callers show the messages.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "coef/coefficient_text_file.h"
#include "link/settings_record.h"
#include "model/config_file.h"
#include "model/run_state.h"
#include "ui/progress.h"

namespace norvane {
class DeviceLink;
}

namespace norvane::model {

// Results of these steps besides the exchange's own (numbered apart from the
// link's codes and the coefficient downloads'). Nothing is sent for them.
inline constexpr int kResultOtherFamily = 50;     // the unit is of another model line
inline constexpr int kResultInvalidCode = 51;     // a stored code is none of its table
inline constexpr int kResultFileNotOpened = 52;   // the table's file does not open
inline constexpr int kResultFileNotWritten = 53;  // a file could not be saved

inline constexpr const char* kTextModelRequestFailed = "ERR(cmdGetModel)";

// The keys of the table in a set value & coefficient file are read as into
// buffers of this size.
inline constexpr std::size_t kTableKeyBufferSize = 256;

// How an operation of many exchanges ended.
struct OperationOutcome {
  OperationOutcome() = default;
  // Most ways out have no reason beside their text.
  OperationOutcome(int result, int step, std::string failure = {}, std::string reason = {})
      : result(result), step(step), failure(std::move(failure)), reason(std::move(reason)) {}

  // 0; the failed exchange's result; kResultCancelled; or one of the above.
  int result = 0;
  int step = 0;  // the step that failed or was cancelled (1..N); 0 when none did
  // What the caller shows after the exchange's own message ("ERR(cmdTcType)",
  // "INCORRECT CONDITIONER TYPE NO." ...); empty when the exchange's message
  // says it all.
  std::string failure;
  // What the caller shows beside `failure` where the step knows more than
  // its text says: what came back to "91", the file's and the unit's model,
  // the file that did not open. Empty when the text says it all.
  std::string reason;

  bool Ok() const { return result == 0; }
};

// The one message for the way an operation of `steps` steps ended: the
// cancel's "CANCELLED AT STEP n OF N", the failure text, or nothing.
std::optional<std::string> OutcomeText(const OperationOutcome& outcome, int steps);

// How a sequence of steps counted in `progress` ended, from the result it
// returned: ok, cancelled at the progress's step, or failed there with
// `failure` as its text.
OperationOutcome OutcomeOfSteps(int result, const ui::OperationProgress& progress,
                                std::string_view failure);

// One exchange as one step: nothing is sent after a cancel; a non-zero result
// ends the operation there with `failure` as its text.
OperationOutcome RunStep(ui::OperationProgress& progress, const std::function<int()>& exchange,
                         std::string_view failure);

// --- Identification ----------------------------------------------------------

// "91" and "60".
inline constexpr int kIdentificationSteps = 2;

struct Identification {
  OperationOutcome outcome;
  bool programming = false;  // "91" went through: the run ends with "99"
  std::string unitModel;     // what the "60" answer names ("6121-A01"), once it came
};

// "91" (a refusal: "IRREGULAR RESPONSE RECEIVED", with the link's reason)
// and "60" (a failure: "ERR(cmdGetModel)") with the opening exchanges'
// reopening rule on, then the unit's family code (the answer's positions 6
// and 7) against `family` (mismatch, also for an answer or a family too
// short to hold one: "INCORRECT CONDITIONER TYPE NO.", whose reason the
// caller writes with IncorrectModelReason, as it knows what it holds).
// CurrentModelNumber is 0 again when it returns, however it went, so that no
// later exchange reopens the port.
Identification IdentifyUnit(DeviceLink& link, std::string_view family,
                            ui::OperationProgress& progress);

// The family code of a stored model number: its last two characters ("6150"
// gives "50"); empty when it has fewer.
std::string FamilyOfModule(std::string_view module);

// --- Settings ----------------------------------------------------------------

// The settings both write, as text exactly as stored: a configuration file's
// keys or the fields of the "61" record.
struct SettingsToWrite {
  std::string modelNumber;  // "6121": whether "05" is sent
  std::string sensorType;   // "01"
  std::string inputRange;   // "02"
  std::string outputRange;  // "13", never for the fixed outputs "0" and "4"
  std::string zeroPoint;    // "03"
  std::string spanPoint;    // "04"
  std::string burnout;      // "05", not for the lines without burn-out (6124, 6150 and theirs)
  std::string pauseOutput;  // "07"
  std::string pauseTime;    // "08"
};

SettingsToWrite SettingsOfFile(const ConfigurationFileSettings& file);
SettingsToWrite SettingsOfRecord(const SettingsRecord& record);

// How many of the commands "01", "02", "13", "03", "04", "05", "07", "08" go
// out for these settings: one step each.
int SettingsSteps(const SettingsToWrite& settings);

// Sends them in that order. A code is one hexadecimal digit of its table
// (sensor "0".."F", input range "0".."D", output range "1".."3", burn-out
// "0".."4", pause output "0".."2"); anything else (empty, "FFFFFFFF" for
// "No Select") fails its step with kResultInvalidCode and its "ERR(...)"
// text, and nothing is sent for it. Numbers go through the text-to-integer
// rule. The first failure ends the run with the step's "ERR(...)" text.
OperationOutcome SendSettings(DeviceLink& link, const SettingsToWrite& settings,
                              ui::OperationProgress& progress);

// The "ERR(...)" text of the first code SendSettings would refuse, so that a
// caller can refuse a file before it writes anything; nothing when every
// code that would be sent is one of its table.
std::optional<std::string> InvalidSettingText(const SettingsToWrite& settings);

// --- User linearisation table ------------------------------------------------

// The 6150/6350 line, the one with a user linearisation table.
bool HasUserTable(std::string_view modelNumber);

// The 42 values of `path`, read the way `layout` says: a coefficient text
// file, or the keys "coefx1" .. "coefy21" of a set value & coefficient file.
// Nothing when the file does not open (an INI read of a missing file would
// give 42 empty values).
std::optional<LinearisationTable> ReadTableFile(const std::string& path,
                                                CoefficientFileLayout layout);

// Reads the table and writes it, 42 steps. A file that does not open gives
// kResultFileNotOpened with "FAILED IN OPENING FILE" (and the file as the
// reason) before anything is sent;
// a failed write ends the run with "ERR(TEST)".
OperationOutcome SendTableFile(DeviceLink& link, const std::string& path,
                               CoefficientFileLayout layout, ui::OperationProgress& progress);

}  // namespace norvane::model
