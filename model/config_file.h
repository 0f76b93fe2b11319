#pragma once
// Configuration files (.rzd) and set value & coefficient files (.rzf): the
// user settings of a configuration window in section "set632x", and in .rzf
// files also the 21-point user linearisation table. The configuration windows,
// the file transfer window, the report and PREVIOUS all read them through here.

#include <cstddef>
#include <string>
#include <string_view>

#include "model/coefficient_text_file.h"

namespace norvane {

inline constexpr char kSettingsSection[] = "set632x";
// The table is read under this spelling; names compare without case, so it is
// the same section.
inline constexpr char kLinearisationSection[] = "Set632x";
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

// The key of table value `index`: "coefx1", "coefy1", "coefx2" ... "coefy21".
std::string LinearisationKey(std::size_t index);

// The 42 values "coefx1", "coefy1" ... "coefy21" of section "Set632x" in table
// order, each as into a buffer of `bufferSize` characters; missing keys are
// empty.
LinearisationTable ReadLinearisationKeys(const std::string& path, std::size_t bufferSize);

// Whether the path names a set value & coefficient file: its last four
// characters are ".rzf", case included (".RZF" is a configuration file).
bool IsSetValueFile(std::string_view path);

// Writes `module` and the settings in the order SAVE gives them (module, TC,
// ADC, outrange, T_m0, T_m100, burnout, PAUSE, PAUSEtime, user0data,
// userSdata) in one replacement of the file: either all of them are saved or
// the file stays as it was. False when the file could not be written.
bool WriteConfigurationFile(const std::string& path, const ConfigurationFileSettings& settings);

// The 42 table values as "coefx1" ... "coefy21" in section "set632x", in table
// order and in one replacement of the file.
bool WriteLinearisationKeys(const std::string& path, const LinearisationTable& table);

}  // namespace norvane
