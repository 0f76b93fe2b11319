#pragma once
// The scale presets file (632x.maz): prepared input scales that a
// configuration window can take as its 0 % and 100 % points. The site writes
// the file; the program only reads it. Which section holds the presets depends
// on the family code of the connected conditioner:
//
//   "21", "22"  the section of the sensor type code ("K", "Pt50(JIS'81)" ...),
//               keys "tprint_n" (display text) and "t_n" (value)
//   "23"        the section of the input range ("20mV" ... "2V"),
//               keys "vprint_n" and "v_n"
//   "24", "50"  "24_" or "50_" followed by the range name ("4V" ... "50mA"),
//               keys "vprint_n" and "v_n"
//
// n is preset 0..15 as one lower-case hexadecimal digit. A value holds the
// 0 % point in its first eight characters and the 100 % point in its last
// eight, such as "-0001000+0005000".

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace norvane {

inline constexpr int kScalePresetCount = 16;
// Display texts and values are read as into buffers of this size: 31
// characters are kept.
inline constexpr std::size_t kScalePresetBufferSize = 32;

// Where the presets of one sensor or input range are kept. An empty name
// matches no section: the list is empty.
struct ScalePresetSection {
  std::string name;
  const char* displayKey = "";  // "tprint_" or "vprint_", the preset's digit follows
  const char* valueKey = "";    // "t_" or "v_"
};

// The scale section name of a sensor type code: 0 "USER COEF", 1 "K" ...
// 14 "Pt50(JIS'81)", 15 "μV" in Shift_JIS (the bytes 0x83 0xCA 0x56). Empty
// for any other code.
std::string ScaleSectionOfSensor(int sensorCode);

// The section of the presets for a conditioner of `family` with the window's
// sensor type code (families "21" and "22") and input range number, the
// input range code + 1 (families "23", "24" and "50"). A range number
// without a section, and any other family, give the empty name.
ScalePresetSection ScalePresetSectionFor(std::string_view family, int sensorCode, int rangeNumber);

// The key of preset `index` (0..15): the prefix and "%x" of the index, so
// preset 10 of "t_" is "t_a".
std::string ScalePresetKey(const char* prefix, int index);

// The display texts of presets 0, 1, ... up to the first missing or empty
// one, in key order. Empty when the file or the section is missing, and for
// the empty section name.
std::vector<std::string> ReadScalePresetNames(const std::string& path,
                                              const ScalePresetSection& section);

// The value of preset `index`; empty when it is missing.
std::string ReadScalePresetValue(const std::string& path, const ScalePresetSection& section,
                                 int index);

struct ScalePoints {
  int zero;  // 0 % point
  int span;  // 100 % point
};

// The two whole numbers of a preset value: the 0 % point from its first
// eight characters, the 100 % point from its last eight (from the whole text
// when it is shorter), each read by the text-to-integer rule. An empty value
// gives two zeros.
ScalePoints ScalePointsOfPreset(std::string_view value);

}  // namespace norvane
