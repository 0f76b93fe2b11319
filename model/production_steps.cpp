#include "model/production_steps.h"

#include <filesystem>
#include <fstream>
#include <span>

#include "coef/linearisation_keys.h"
#include "coef/linearisation_table.h"
#include "link/code_tables.h"
#include "link/commands.h"
#include "link/device_link.h"
#include "link/message_table.h"
#include "link/result_codes.h"
#include "link/text_number.h"
#include "model/config_file_menu.h"
#include "model/config_window_texts.h"
#include "model/model_line.h"

namespace norvane::model {
namespace {

// The "60" answer carries the unit's model from position 4 on, its family
// code at positions 6 and 7.
constexpr std::size_t kModelPosition = 4;
constexpr std::size_t kFamilyPosition = 6;
constexpr std::size_t kFamilyLength = 2;

// The opening exchanges reopen the port on a failed try; nothing after them
// may, whichever way they end.
class OpeningExchanges {
 public:
  explicit OpeningExchanges(DeviceLink& link) : link_(link) {
    link_.CurrentModelNumber = kReopeningModelNumber;
  }
  ~OpeningExchanges() { End(); }
  OpeningExchanges(const OpeningExchanges&) = delete;
  OpeningExchanges& operator=(const OpeningExchanges&) = delete;

  void End() { link_.CurrentModelNumber = 0; }

 private:
  DeviceLink& link_;
};

// The model the "60" answer names after its echo and status ("6121-A01").
std::string UnitModel(std::string_view modelAnswer) {
  if (modelAnswer.size() <= kModelPosition) return {};
  return std::string(modelAnswer.substr(kModelPosition));
}

std::string UnitFamily(std::string_view modelAnswer) {
  if (modelAnswer.size() < kFamilyPosition + kFamilyLength) return {};
  return std::string(modelAnswer.substr(kFamilyPosition, kFamilyLength));
}

OperationOutcome Failed(ui::OperationProgress& progress, int result, std::string_view failure,
                        std::string reason = {}) {
  progress.Failed();
  return OperationOutcome{result, progress.Step(), std::string(failure), std::move(reason)};
}

OperationOutcome Cancelled(const ui::OperationProgress& progress) {
  return OperationOutcome{kResultCancelled, progress.Step(), {}};
}

// --- The settings commands ---------------------------------------------------

bool IsInputRangeCode(int code) {
  return TextOfCode(MillivoltRangeTexts(), code) != nullptr ||
         TextOfCode(ScaleRangeTexts(), code) != nullptr;
}

// The code of a stored code text: one hexadecimal digit whose value `isCode`
// accepts.
std::optional<int> CodeOf(std::string_view text, bool (*isCode)(int)) {
  if (text.size() != 1) return std::nullopt;
  const char c = text[0];
  const bool hexDigit = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
  if (!hexDigit) return std::nullopt;
  const int code = HexToInt(text);
  if (!isCode(code)) return std::nullopt;
  return code;
}

bool IsFixedOutput(const SettingsToWrite& settings) {
  return settings.outputRange == "0" || settings.outputRange == "4";
}

// A model number of a line without a burn-out group gets no "05".
bool SendsBurnout(const SettingsToWrite& settings) {
  for (const ModelLine& line : ModelLines()) {
    if (settings.modelNumber == line.models[0] || settings.modelNumber == line.models[1]) {
      return line.hasBurnout;
    }
  }
  return true;
}

struct SettingsCommand {
  std::string SettingsToWrite::*text;
  int (*send)(DeviceLink&, int);
  bool (*isCode)(int);  // nullptr: a number
  const char* failure;
  bool (*leftOut)(const SettingsToWrite&);  // nullptr: always sent
};

const SettingsCommand kSettingsCommands[] = {
    {&SettingsToWrite::sensorType, SendSensorType,
     [](int code) { return TextOfCode(SensorTypeTexts(), code) != nullptr; }, kTextSensorFailed,
     nullptr},
    {&SettingsToWrite::inputRange, SendAdcRange, IsInputRangeCode, kTextRangeFailed, nullptr},
    {&SettingsToWrite::outputRange, SendOutputRange,
     [](int code) { return TextOfCode(OutputRangeTexts(), code) != nullptr; }, kTextOutputFailed,
     IsFixedOutput},
    {&SettingsToWrite::zeroPoint, SendTemp0, nullptr, kTextZeroPointFailed, nullptr},
    {&SettingsToWrite::spanPoint, SendTemp100, nullptr, kTextSpanPointFailed, nullptr},
    {&SettingsToWrite::burnout, SendBurnout,
     [](int code) { return TextOfCode(BurnoutTexts(), code) != nullptr; }, kTextBurnoutFailed,
     [](const SettingsToWrite& s) { return !SendsBurnout(s); }},
    {&SettingsToWrite::pauseOutput, SendPauseOutput,
     [](int code) { return TextOfCode(PauseOutputTexts(), code) != nullptr; },
     kTextPauseOutputFailed, nullptr},
    {&SettingsToWrite::pauseTime, SendPauseTime, nullptr, kTextPauseTimeFailed, nullptr},
};

bool IsSent(const SettingsCommand& command, const SettingsToWrite& settings) {
  return command.leftOut == nullptr || !command.leftOut(settings);
}

bool FileOpens(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  return std::ifstream(path, std::ios::binary).is_open();
}

}  // namespace

std::optional<std::string> OutcomeText(const OperationOutcome& outcome, int steps) {
  if (outcome.result == kResultCancelled) return ui::CancelledText(outcome.step, steps);
  if (!outcome.failure.empty()) return outcome.failure;
  return std::nullopt;
}

OperationOutcome OutcomeOfSteps(int result, const ui::OperationProgress& progress,
                                std::string_view failure) {
  if (result == kResultOk) return {};
  if (result == kResultCancelled) return Cancelled(progress);
  return OperationOutcome{result, progress.Step(), std::string(failure)};
}

OperationOutcome RunStep(ui::OperationProgress& progress, const std::function<int()>& exchange,
                         std::string_view failure) {
  if (!progress.Next()) return Cancelled(progress);
  const int result = exchange();
  if (result != kResultOk) return Failed(progress, result, failure);
  return {};
}

Identification IdentifyUnit(DeviceLink& link, std::string_view family,
                            ui::OperationProgress& progress) {
  Identification id;
  OpeningExchanges opening(link);
  id.outcome = RunStep(
      progress, [&] { return StartProgramming(link); }, MessageText(kMsgIrregularResponse));
  if (!id.outcome.Ok()) {
    // The programming start shows no message of its own for silence or a
    // refusal: what came back goes beside this one.
    if (id.outcome.result != kResultCancelled) id.outcome.reason = link.LastFailureReason();
    return id;
  }
  id.programming = true;
  id.outcome = RunStep(
      progress, [&] { return RequestModel(link); }, kTextModelRequestFailed);
  opening.End();
  if (!id.outcome.Ok()) return id;
  id.unitModel = UnitModel(link.LastAnswer);
  if (family.size() != kFamilyLength || UnitFamily(link.LastAnswer) != family) {
    id.outcome = Failed(progress, kResultOtherFamily, kTextIncorrectModel);
  }
  return id;
}

std::string FamilyOfModule(std::string_view module) {
  if (module.size() < kFamilyLength) return {};
  return std::string(module.substr(module.size() - kFamilyLength));
}

SettingsToWrite SettingsOfFile(const ConfigurationFileSettings& file) {
  return SettingsToWrite{file.module, file.TC,      file.ADC,   file.outrange, file.T_m0,
                         file.T_m100, file.burnout, file.PAUSE, file.PAUSEtime};
}

SettingsToWrite SettingsOfRecord(const SettingsRecord& record) {
  return SettingsToWrite{record.ModelNumber(), record.sensorType,  record.inputRange,
                         record.outputRange,   record.zeroPoint,   record.spanPoint,
                         record.burnout,       record.pauseOutput, record.pauseTime};
}

int SettingsSteps(const SettingsToWrite& settings) {
  int steps = 0;
  for (const SettingsCommand& command : kSettingsCommands) {
    if (IsSent(command, settings)) ++steps;
  }
  return steps;
}

OperationOutcome SendSettings(DeviceLink& link, const SettingsToWrite& settings,
                              ui::OperationProgress& progress) {
  for (const SettingsCommand& command : kSettingsCommands) {
    if (!IsSent(command, settings)) continue;
    const std::string& text = settings.*command.text;
    int value = 0;
    if (command.isCode != nullptr) {
      // A code that is none of its table would go out as some other code
      // (an empty one as 0): the step fails before anything is sent.
      const std::optional<int> code = CodeOf(text, command.isCode);
      if (!code) {
        if (!progress.Next()) return Cancelled(progress);
        return Failed(progress, kResultInvalidCode, command.failure);
      }
      value = *code;
    } else {
      value = TextToInt(text);
    }
    const OperationOutcome outcome = RunStep(
        progress, [&] { return command.send(link, value); }, command.failure);
    if (!outcome.Ok()) return outcome;
  }
  return {};
}

std::optional<std::string> InvalidSettingText(const SettingsToWrite& settings) {
  for (const SettingsCommand& command : kSettingsCommands) {
    if (!IsSent(command, settings) || command.isCode == nullptr) continue;
    if (!CodeOf(settings.*command.text, command.isCode)) return std::string(command.failure);
  }
  return std::nullopt;
}

bool HasUserTable(std::string_view modelNumber) {
  const ModelLine* line = FindModelLine(kUserTableFamily);
  return line != nullptr && (modelNumber == line->models[0] || modelNumber == line->models[1]);
}

std::optional<LinearisationTable> ReadTableFile(const std::string& path,
                                                CoefficientFileLayout layout) {
  if (layout == CoefficientFileLayout::kTextFile) return ReadCoefficientTextFile(path);
  if (!FileOpens(path)) return std::nullopt;
  return ReadLinearisationKeys(path, kTableKeyBufferSize);
}

OperationOutcome SendTableFile(DeviceLink& link, const std::string& path,
                               CoefficientFileLayout layout, ui::OperationProgress& progress) {
  const std::optional<LinearisationTable> table = ReadTableFile(path, layout);
  if (!table) {
    return Failed(progress, kResultFileNotOpened, kTextFileOpenFailed,
                  path + ": the user linearisation table cannot be read from it");
  }
  return OutcomeOfSteps(SendLinearisationTable(link, *table, progress), progress,
                        kTextLinearisationFailed);
}

}  // namespace norvane::model
