#include "tools/unit_configuration_file.h"

#include <optional>

#include "coef/coefficient_text_file.h"
#include "coef/linearisation_keys.h"
#include "coef/linearisation_table.h"
#include "link/commands.h"
#include "link/device_link.h"
#include "link/result_codes.h"

namespace norvane::tools {

namespace {

model::OperationOutcome Failure(int result, const char* text) {
  model::OperationOutcome outcome;
  outcome.result = result;
  outcome.failure = text;
  return outcome;
}

// The conditioner's table beside the settings; a failed or short "63" writes
// no table keys.
model::OperationOutcome SaveTable(DeviceLink& link, const std::string& path) {
  const int result = RequestCoefficientInfo(link);
  if (result != kResultOk) return Failure(result, kTextTestFailed);
  const std::optional<LinearisationTable> table = LinearisationTableFromAnswer(link.LastAnswer);
  if (!table) return Failure(kResultTimeout, kTextTestFailed);
  if (!WriteLinearisationKeys(path, *table)) {
    return Failure(model::kResultFileNotWritten, kTextFileSaveFailed);
  }
  return {};
}

}  // namespace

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

model::OperationOutcome SaveUnitConfiguration(DeviceLink& link, const std::string& module,
                                              const SettingsRecord& device,
                                              const std::string& path) {
  if (!WriteConfigurationFile(path, FileSettingsOf(module, device))) {
    return Failure(model::kResultFileNotWritten, kTextFileSaveFailed);
  }
  if (model::HasUserTable(module) && IsSetValueFile(path)) return SaveTable(link, path);
  return {};
}

}  // namespace norvane::tools
