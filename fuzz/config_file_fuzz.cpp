// Configuration files: any file reads as eleven settings of at most 511
// characters; a save of eleven settings into any file succeeds unless a
// value holds a line break or NUL, then reads back setting by setting (as
// the INI layer gives values back, cut to 511), and leaves the user
// linearisation table beside them as it was. A refused save changes nothing.
//
// Input: the file's content, then the eleven settings in SAVE's order.

#include <cstdint>
#include <string>
#include <string_view>

#include "coef/linearisation_keys.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/ini_rules.h"
#include "model/config_file.h"

namespace {

using namespace norvane;
using namespace norvane::fuzz;

using Setting = std::string ConfigurationFileSettings::*;
constexpr Setting kSettings[] = {
    &ConfigurationFileSettings::module,    &ConfigurationFileSettings::TC,
    &ConfigurationFileSettings::ADC,       &ConfigurationFileSettings::outrange,
    &ConfigurationFileSettings::T_m0,      &ConfigurationFileSettings::T_m100,
    &ConfigurationFileSettings::burnout,   &ConfigurationFileSettings::PAUSE,
    &ConfigurationFileSettings::PAUSEtime, &ConfigurationFileSettings::user0data,
    &ConfigurationFileSettings::userSdata,
};
constexpr std::size_t kSettingCount = std::size(kSettings);

void CheckReadable(const ConfigurationFileSettings& settings, const LinearisationTable& table) {
  for (Setting setting : kSettings) {
    const std::string& value = settings.*setting;
    CHECK(value.size() < kSettingsBufferSize, "a setting keeps at most 511 characters");
    CHECK(value.find('\n') == std::string::npos, "a setting ends with its line");
  }
  for (const std::string& value : table) {
    CHECK(value.size() < kSettingsBufferSize, "a table value keeps at most 511 characters");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto field = Fields(data, size, 1 + kSettingCount);
  const std::string content(field[0]);
  const std::string& path = WriteScratchFile(content);

  const LinearisationTable tableBefore = ReadLinearisationKeys(path, kSettingsBufferSize);
  CheckReadable(ReadConfigurationFile(path), tableBefore);

  ConfigurationFileSettings saved;
  bool refused = false;
  for (std::size_t i = 0; i < kSettingCount; ++i) {
    saved.*kSettings[i] = field[1 + i];
    refused = refused || HasLineBreakOrNul(field[1 + i]);
  }
  const bool written = WriteConfigurationFile(path, saved);
  CHECK(written == !refused, "a save fails only for a value with a line break or NUL");
  if (!written) {
    CHECK(ReadScratchFile() == content, "a failed save leaves the file as it was");
    return 0;
  }
  const ConfigurationFileSettings back = ReadConfigurationFile(path);
  for (Setting setting : kSettings) {
    CHECK(back.*setting == ExpectedReadBack(saved.*setting, kSettingsBufferSize),
          "every saved setting reads back");
  }
  CHECK(ReadLinearisationKeys(path, kSettingsBufferSize) == tableBefore,
        "saving the settings leaves the table beside them");
  return 0;
}
