#pragma once
// What differs between the five configuration windows, as data: one
// description per model line, read by the one configuration window class.
// Behaviour that is not data (the automatic input range of the thermocouple
// and RTD windows) is a small named hook.

#include <optional>
#include <string>
#include <vector>

namespace norvane::model {

// A radio button and the code digit it stands for.
struct CodeButton {
  int id;
  const char* caption;
  char code;
};

struct Limits {
  int min;
  int max;
};

// Limits that depend on the selected sensor or input range code.
struct CodeLimits {
  char code;
  Limits limits;
};

// What the record display does with sensor code "0".
enum class UserCoefficientDisplay {
  kCheckButton,  // the code has a button of its own (linearisation ON)
  kMessage,      // "USER COEFFICIENT NOT USABLE IN THIS VERSION", nothing checked
  kSilent,       // nothing checked, no message
};

// Which selection the scale limits follow.
enum class ScaleLimitsBy { kSensor, kInputRange };

struct ModelLine {
  const char* family;     // "50", "21", "22", "23", "24"
  const char* models[2];  // the two model numbers the window serves
  int resourceId;
  const char* title;
  int width;  // dialog units
  int height;
  int configButtonId;

  const char* sensorGroupCaption;
  // REF hands the scale selection the checked sensor button's code and the
  // checked input range's code + 1, so these codes also choose the presets.
  std::vector<CodeButton> sensors;
  UserCoefficientDisplay userCoefficient;

  std::vector<CodeButton> inputRanges;
  bool inputRangeChosenBySensor;  // the range buttons are disabled
  bool unitsFollowInputRange;     // labels 1151/1152 say "mV" or "uA" by range
  const char* fixedUnit;          // the unit label text otherwise

  ScaleLimitsBy scaleLimitsBy;
  std::vector<CodeLimits> scaleLimits;
  std::vector<CodeLimits> spanLimits;  // empty: CONFIG runs no span check

  bool hasBurnout;
  bool adcCheck;            // burn-out UP/DOWN refuses 320mV and 640mV
  bool outputRangeWarning;  // string 112 after CONFIG
  bool downloadVisible;     // DOWNLOAD (1146) shown and active
  bool setValueFiles;       // .rzf files in OPEN and SAVE

  // The input range a click on a sensor button selects, if any (nullptr: the
  // line has no such rule).
  std::optional<char> (*autoRangeForSensor)(char sensorCode);
  // The input range after a click on burn-out UP or DOWN (and after the
  // record display checks one of them), given the current range (nullptr: no
  // such rule).
  std::optional<char> (*rangeForBurnoutUpDown)(char rangeCode);
};

// The five model lines, in the order 6150, 6121, 6122, 6123, 6124.
const std::vector<ModelLine>& ModelLines();

// The model line whose family code is `family`, or nullptr.
const ModelLine* FindModelLine(const std::string& family);

// Limits of the scale edits for the current selection; {0, 0} without one.
Limits ScaleLimits(const ModelLine& line, std::optional<char> sensor, std::optional<char> range);
// Span limits for the selected range, or nothing when the line has no span
// check or the range has no entry.
std::optional<Limits> SpanLimits(const ModelLine& line, char range);

// Unit label for an input range code of the voltage/current set: "mV" for
// 4V..60V ("3".."7"), "uA" for 2mA..50mA ("8".."D").
const char* UnitForInputRange(char range);

// The unit label the window shows beside the scale edits with input range
// `range` checked: the range's own where the labels follow it, else the
// line's fixed one.
const char* UnitLabel(const ModelLine& line, char range);

}  // namespace norvane::model
