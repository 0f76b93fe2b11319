#pragma once
// The connected unit's configuration saved as a configuration file: what the
// conditioner holds (its "61" record, not what a window shows), for the 6150
// line into a set value & coefficient file with the table of "63" beside
// the settings. The report window's SAVE and the command line's read both
// save through here.

#include <string>

#include "link/settings_record.h"
#include "model/config_file.h"
#include "model/production_steps.h"

namespace norvane {
class DeviceLink;
}

namespace norvane::tools {

// The record's settings as a configuration file holds them: the characters
// of the answer, unchanged, with `module` as the model number.
ConfigurationFileSettings FileSettingsOf(const std::string& module, const SettingsRecord& device);

// Writes the settings of `device` into `path`; when the unit is of the 6150
// line and `path` is a set value & coefficient file, reads the table ("63")
// and writes its keys too. Fails with model::kResultFileNotWritten and
// "FAILED IN SAVING FILE" when a file write fails, with the exchange's result
// (or kResultTimeout for an answer too short to hold the table) and
// "ERR(TEST)" when the table cannot be read; the settings stay saved then.
model::OperationOutcome SaveUnitConfiguration(DeviceLink& link, const std::string& module,
                                              const SettingsRecord& device,
                                              const std::string& path);

}  // namespace norvane::tools
