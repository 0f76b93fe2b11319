// The scale presets file over any bytes: the list of a section holds at most
// 16 non-empty display texts of at most 31 characters, each the one under its
// key, and stops at the first gap; values keep 31 characters; an empty section
// name lists and reads nothing. The two points of any value are its first and
// last eight characters read by the text-to-integer rule.
//
// Input: three choice bytes (family, sensor code, range number), a preset
// value, the file's content.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "coef/scale_presets.h"
#include "fuzz/fuzz_support.h"
#include "ini/ini_profile.h"
#include "link/text_number.h"

namespace {

using namespace norvane;
using namespace norvane::fuzz;

constexpr const char* kFamilies[] = {"21", "22", "23", "24", "50", "99"};
constexpr std::size_t kPointLength = 8;

struct Choice {
  std::string family;
  int sensorCode;
  int rangeNumber;
};

// Codes a little beyond every table on both sides.
Choice ChoiceOf(std::string_view bytes) {
  const auto byte = [&](std::size_t i) {
    return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0;
  };
  return {kFamilies[byte(0) % std::size(kFamilies)], byte(1) % 20 - 2, byte(2) % 20 - 2};
}

void CheckPoints(std::string_view value) {
  const ScalePoints points = ScalePointsOfPreset(value);
  const std::size_t length = std::min(kPointLength, value.size());
  CHECK(points.zero == TextToInt(value.substr(0, length)), "0 % is the first eight characters");
  CHECK(points.span == TextToInt(value.substr(value.size() - length)),
        "100 % is the last eight characters");
}

void CheckSection(const ScalePresetSection& section, const Choice& choice) {
  const std::string_view family = choice.family;
  if (family == "21" || family == "22") {
    CHECK(section.name == ScaleSectionOfSensor(choice.sensorCode), "sensor families by sensor");
    CHECK(std::string_view(section.valueKey) == "t_", "sensor families read t_ keys");
  } else {
    CHECK(std::string_view(section.valueKey) == "v_", "range families read v_ keys");
  }
  if (family == "23") {
    const bool known = choice.rangeNumber >= 1 && choice.rangeNumber <= 8;
    CHECK(section.name.empty() != known, "family 23 has eight millivolt ranges");
  }
  if (family == "24" || family == "50") {
    CHECK(section.name.empty() || section.name.starts_with(std::string(family) + "_"),
          "families 24 and 50 prefix their range names");
  }
  if (family == "99") CHECK(section.name.empty(), "another family has no section");
}

void CheckPresets(const std::string& path, const ScalePresetSection& section) {
  const std::vector<std::string> names = ReadScalePresetNames(path, section);
  CHECK(names.size() <= static_cast<std::size_t>(kScalePresetCount), "at most 16 presets");
  if (section.name.empty()) CHECK(names.empty(), "the empty name lists nothing");
  for (std::size_t n = 0; n < names.size(); ++n) {
    CHECK(!names[n].empty(), "the list stops before an empty display text");
    CHECK(names[n].size() < kScalePresetBufferSize, "a display text keeps 31 characters");
    const std::string key = ScalePresetKey(section.displayKey, static_cast<int>(n));
    CHECK(names[n] == ReadProfileString(path, section.name, key, "", kScalePresetBufferSize),
          "preset n's display text is the one under its key");
  }
  if (!section.name.empty() && names.size() < static_cast<std::size_t>(kScalePresetCount)) {
    const int gap = static_cast<int>(names.size());
    CHECK(ReadProfileString(path, section.name, ScalePresetKey(section.displayKey, gap), "",
                            kScalePresetBufferSize)
              .empty(),
          "the list stops at the first gap");
  }
  for (int index = -1; index <= kScalePresetCount; ++index) {
    const std::string value = ReadScalePresetValue(path, section, index);
    CHECK(value.size() < kScalePresetBufferSize, "a value keeps 31 characters");
    if (section.name.empty() || index < 0 || index >= kScalePresetCount) {
      CHECK(value.empty(), "no value outside the presets");
    }
    CheckPoints(value);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto field = Fields(data, size, 3);
  const Choice choice = ChoiceOf(field[0]);
  CheckPoints(field[1]);

  const ScalePresetSection section =
      ScalePresetSectionFor(choice.family, choice.sensorCode, choice.rangeNumber);
  CheckSection(section, choice);
  for (int n = 0; n < kScalePresetCount; ++n) {
    CHECK(ScalePresetKey("v_", n) == std::string("v_") + "0123456789abcdef"[n],
          "preset n's key ends in its lower-case hex digit");
  }
  CheckPresets(WriteScratchFile(field[2]), section);
  return 0;
}
