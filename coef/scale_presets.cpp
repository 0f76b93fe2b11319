#include "coef/scale_presets.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

#include "ini/ini_profile.h"
#include "link/code_tables.h"
#include "link/text_number.h"

namespace norvane {

namespace {

constexpr std::size_t kPointLength = 8;  // characters of one scale point

// Section names of the scale presets file, by sensor type code. The last is
// the Greek small letter mu and "V" as the site's files spell it, in
// Shift_JIS: the bytes are compared, never transcoded.
constexpr const char* kSensorSections[] = {
    "USER COEF",  // 0
    "K",
    "E",
    "J",
    "T",
    "B",
    "R",
    "S",
    "N",
    "W3",  // 9: W3Re/W25Re
    "W5",
    "Pt100(ITS-90)",  // 11
    "Pt100(IPTS-68)",
    "JPt100(JIS'89)",
    "Pt50(JIS'81)",
    "\x83\xCA"
    "V",  // 15
};

// Family "23": the millivolt input ranges by range number 1..8.
constexpr const char* kMillivoltSections[] = {
    "20mV", "40mV", "80mV", "160mV", "320mV", "640mV", "1V", "2V",
};

std::string MillivoltSection(int rangeNumber) {
  if (rangeNumber < 1 || rangeNumber > static_cast<int>(std::size(kMillivoltSections))) return {};
  return kMillivoltSections[rangeNumber - 1];
}

// Families "24" and "50": the range names are the code table's texts of the
// voltage and current ranges ("4V" ... "50mA"), range number 4..14.
std::string ScaleRangeSection(const char* prefix, int rangeNumber) {
  const char* name = TextOfCode(ScaleRangeTexts(), rangeNumber - 1);
  if (name == nullptr) return {};
  return std::string(prefix) + name;
}

bool IsOneOf(std::string_view family, std::string_view a, std::string_view b) {
  return family == a || family == b;
}

}  // namespace

std::string ScaleSectionOfSensor(int sensorCode) {
  if (sensorCode < 0 || sensorCode >= static_cast<int>(std::size(kSensorSections))) return {};
  return kSensorSections[sensorCode];
}

ScalePresetSection ScalePresetSectionFor(std::string_view family, int sensorCode, int rangeNumber) {
  if (IsOneOf(family, "21", "22")) return {ScaleSectionOfSensor(sensorCode), "tprint_", "t_"};
  ScalePresetSection section{{}, "vprint_", "v_"};
  if (family == "23") {
    section.name = MillivoltSection(rangeNumber);
  } else if (IsOneOf(family, "24", "50")) {
    section.name = ScaleRangeSection(family == "24" ? "24_" : "50_", rangeNumber);
  }
  return section;
}

std::string ScalePresetKey(const char* prefix, int index) {
  char digit[16];
  std::snprintf(digit, sizeof digit, "%x", static_cast<unsigned>(index));
  return std::string(prefix) + digit;
}

std::vector<std::string> ReadScalePresetNames(const std::string& path,
                                              const ScalePresetSection& section) {
  std::vector<std::string> names;
  // The empty name would find a "[]" section of a careless file: no range
  // chosen lists nothing.
  if (section.name.empty()) return names;
  for (int n = 0; n < kScalePresetCount; ++n) {
    std::string name = ReadProfileString(path, section.name, ScalePresetKey(section.displayKey, n),
                                         "", kScalePresetBufferSize);
    if (name.empty()) break;  // presets after a gap are not reachable
    names.push_back(std::move(name));
  }
  return names;
}

std::string ReadScalePresetValue(const std::string& path, const ScalePresetSection& section,
                                 int index) {
  if (section.name.empty() || index < 0 || index >= kScalePresetCount) return {};
  return ReadProfileString(path, section.name, ScalePresetKey(section.valueKey, index), "",
                           kScalePresetBufferSize);
}

ScalePoints ScalePointsOfPreset(std::string_view value) {
  const std::size_t length = std::min(kPointLength, value.size());
  return {TextToInt(value.substr(0, length)), TextToInt(value.substr(value.size() - length))};
}

}  // namespace norvane
