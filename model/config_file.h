#pragma once
// Configuration files (.rzd) and set value & coefficient files (.rzf): the
// user settings of a configuration window in section "set632x", and in .rzf
// files also the 21-point user linearisation table. The configuration windows,
// the file transfer window, the report and PREVIOUS all read them through here.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "coef/linearisation_keys.h"

namespace norvane {

// Each setting is read as into a buffer of this size.
inline constexpr std::size_t kSettingsBufferSize = 512;

// The settings keys of a configuration file, as text exactly as stored; a
// missing key is empty. Member names are the keys.
struct ConfigurationFileSettings {
  std::string module;     // model number, "6150", "6121", ...
  std::string TC;         // sensor type code, "0".."F"
  std::string ADC;        // input range code, "0".."D"
  std::string outrange;   // output range code, "0".."4"
  std::string T_m0;       // input value at 0 %
  std::string T_m100;     // input value at 100 %
  std::string burnout;    // burn-out code, "0".."4"
  std::string PAUSE;      // pause output code, "0".."2"
  std::string PAUSEtime;  // pause transient time, seconds
  std::string user0data;  // user zero
  std::string userSdata;  // user span
};

// The eleven settings of section "set632x", each cut to 511 characters.
ConfigurationFileSettings ReadConfigurationFile(const std::string& path);

// Writes `module` and the settings in the order SAVE gives them (module, TC,
// ADC, outrange, T_m0, T_m100, burnout, PAUSE, PAUSEtime, user0data,
// userSdata) in one replacement of the file: either all of them are saved or
// the file stays as it was. False when the file could not be written.
bool WriteConfigurationFile(const std::string& path, const ConfigurationFileSettings& settings);

// The keys and values in that order, as the file holds them.
std::vector<std::pair<std::string, std::string>> ConfigurationFileKeys(
    const ConfigurationFileSettings& settings);

}  // namespace norvane
