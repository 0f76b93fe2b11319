#include "model/model_line.h"

namespace norvane::model {

namespace {

// Input range buttons of the millivolt set, shared by the 6121, 6122 and 6123
// windows.
const std::vector<CodeButton> kMillivoltRanges = {
    {1016, "20mV", '0'},  {1017, "40mV", '1'},  {1018, "80mV", '2'},  {1019, "160mV", '3'},
    {1020, "320mV", '4'}, {1021, "640mV", '5'}, {1022, "1.28V", '6'}, {1023, "2.56V(2.3V)", '7'},
};

// Scale and span limits of the voltage/current set (6150 and 6124 windows),
// mV for voltage ranges and uA for current ranges. The lower limit of 50mA is
// -32000, not -50000.
const std::vector<CodeLimits> kVoltCurrentScale = {
    {'3', {-4000, 4000}},   {'4', {-8000, 8000}},   {'5', {-16000, 16000}}, {'6', {-32000, 32000}},
    {'7', {-60000, 60000}}, {'8', {-2000, 2000}},   {'9', {-4000, 4000}},   {'A', {-8000, 8000}},
    {'B', {-16000, 16000}}, {'C', {-32000, 32000}}, {'D', {-32000, 50000}},
};
const std::vector<CodeLimits> kVoltCurrentSpan = {
    {'3', {2000, 8000}},   {'4', {4000, 16000}},  {'5', {8000, 32000}},  {'6', {16000, 60000}},
    {'7', {32000, 60000}}, {'8', {1000, 4000}},   {'9', {2000, 8000}},   {'A', {4000, 16000}},
    {'B', {8000, 32000}},  {'C', {16000, 50000}}, {'D', {32000, 50000}},
};

// Thermocouple window: each sensor brings the input range that suits its
// voltage span.
std::optional<char> ThermocoupleRange(char sensor) {
  switch (sensor) {
    case '1':      // K
    case '8':      // N
    case '9':      // W3Re/W25Re
    case 'A':      // W5Re/W26Re
      return '2';  // 80mV
    case '2':      // E
    case '3':      // J
      return '3';  // 160mV
    case '4':      // T
    case '5':      // B
    case '6':      // R
    case '7':      // S
      return '1';  // 40mV
    default:
      return std::nullopt;
  }
}

// Thermocouple window: burn-out detection UP or DOWN cannot work with the two
// widest ranges, so 320mV and above fall back to 160mV.
std::optional<char> ThermocoupleBurnoutRange(char range) {
  if (range >= '4' && range <= '7') return '3';
  return std::nullopt;
}

// RTD window: the Pt100 types need 640mV, Pt50 320mV.
std::optional<char> RtdRange(char sensor) {
  switch (sensor) {
    case 'B':
    case 'C':
    case 'D':
      return '5';  // 640mV
    case 'E':
      return '4';  // 320mV
    default:
      return std::nullopt;
  }
}

std::vector<ModelLine> BuildModelLines() {
  const char* kDegrees =
      "\xC2\xB0"
      "C";  // degree sign, UTF-8
  return {
      {"50",
       {"6150", "6350"},
       146,
       "RZ6150 CONFIGURATION DIALOG",
       315,
       241,
       1177,
       "LINEARIZATION",
       {{1000, "ON", '0'}, {1015, "OFF", 'F'}},
       UserCoefficientDisplay::kCheckButton,
       {{1166, "4V", '3'},
        {1167, "8V", '4'},
        {1168, "16V", '5'},
        {1169, "32V", '6'},
        {1170, "60V", '7'},
        {1171, "2mA", '8'},
        {1172, "4mA", '9'},
        {1173, "8mA", 'A'},
        {1174, "16mA", 'B'},
        {1175, "32mA", 'C'},
        {1176, "50mA", 'D'}},
       false,
       true,
       "mV",
       ScaleLimitsBy::kInputRange,
       kVoltCurrentScale,
       kVoltCurrentSpan,
       false,
       false,
       false,
       true,
       true,
       nullptr,
       nullptr},
      {"21",
       {"6121", "6321"},
       131,
       "RZ6x21 CONFIGURATION DIALOG",
       315,
       252,
       1134,
       "SENSOR TYPE",
       {{1001, "K", '1'},
        {1002, "E", '2'},
        {1003, "J", '3'},
        {1004, "T", '4'},
        {1005, "B", '5'},
        {1006, "R", '6'},
        {1007, "S", '7'},
        {1008, "N", '8'},
        {1009, "W3Re/W25Re", '9'},
        {1010, "W5Re/W26Re", 'A'}},
       UserCoefficientDisplay::kMessage,
       kMillivoltRanges,
       true,
       false,
       kDegrees,
       ScaleLimitsBy::kSensor,
       {{'1', {-200, 1200}},
        {'2', {-200, 800}},
        {'3', {0, 750}},
        {'4', {-200, 350}},
        {'5', {600, 1700}},
        {'6', {0, 1600}},
        {'7', {0, 1600}},
        {'8', {-200, 1200}},
        {'9', {0, 2000}},
        {'A', {0, 2000}}},
       {},
       true,
       true,
       true,
       false,
       false,
       ThermocoupleRange,
       ThermocoupleBurnoutRange},
      {"22",
       {"6122", "6322"},
       132,
       "RZ6x22 CONFIGURATION DIALOG",
       318,
       269,
       1135,
       "SENSOR TYPE",
       {{1011, "Pt100(ITS-90)", 'B'},
        {1012, "Pt100(IPTS-68)", 'C'},
        {1013, "JPt100", 'D'},
        {1014, "Pt50", 'E'}},
       UserCoefficientDisplay::kMessage,
       kMillivoltRanges,
       true,
       false,
       kDegrees,
       ScaleLimitsBy::kSensor,
       {{'B', {-200, 660}}, {'C', {-200, 660}}, {'D', {-200, 510}}, {'E', {-200, 649}}},
       {},
       true,
       false,
       true,
       false,
       false,
       RtdRange,
       nullptr},
      {"23",
       {"6123", "6323"},
       133,
       "RZ6x23 CONFIGURATION DIALOG",
       315,
       265,
       1136,
       "SENSOR TYPE",
       {{1015, "mV SCALE", 'F'}},
       UserCoefficientDisplay::kSilent,
       kMillivoltRanges,
       false,
       false,
       "mV",
       ScaleLimitsBy::kInputRange,
       {{'0', {-9000, 9000}},
        {'1', {-18000, 18000}},
        {'2', {-36000, 36000}},
        {'3', {-72000, 72000}},
        {'4', {-144000, 144000}},
        {'5', {-288000, 288000}},
        {'6', {-499, 499}},
        {'7', {-1000, 1000}}},
       {{'0', {5000, 18000}},
        {'1', {19000, 36000}},
        {'2', {37000, 72000}},
        {'3', {73000, 144000}},
        {'4', {145000, 288000}},
        {'5', {289000, 576000}},
        {'6', {577, 999}},
        {'7', {1000, 2000}}},
       true,
       false,
       true,
       true,
       false,
       nullptr,
       nullptr},
      {"24",
       {"6124", "6324"},
       134,
       "RZ6x24 CONFIGURATION DIALOG",
       315,
       253,
       1145,
       "SENSOR TYPE",
       {{1015, "mV SCALE", 'F'}},
       UserCoefficientDisplay::kMessage,
       // There is no 1160 in this window.
       {{1154, "4V", '3'},
        {1155, "8V", '4'},
        {1156, "16V", '5'},
        {1157, "32V", '6'},
        {1158, "60V", '7'},
        {1159, "2mA", '8'},
        {1161, "4mA", '9'},
        {1162, "8mA", 'A'},
        {1163, "16mA", 'B'},
        {1164, "32mA", 'C'},
        {1165, "50mA", 'D'}},
       false,
       true,
       "mV",
       ScaleLimitsBy::kInputRange,
       kVoltCurrentScale,
       kVoltCurrentSpan,
       false,
       false,
       true,
       false,
       false,
       nullptr,
       nullptr},
  };
}

std::optional<Limits> FindLimits(const std::vector<CodeLimits>& table, char code) {
  for (const CodeLimits& entry : table) {
    if (entry.code == code) return entry.limits;
  }
  return std::nullopt;
}

}  // namespace

const std::vector<ModelLine>& ModelLines() {
  static const std::vector<ModelLine> lines = BuildModelLines();
  return lines;
}

const ModelLine* FindModelLine(const std::string& family) {
  for (const ModelLine& line : ModelLines()) {
    if (family == line.family) return &line;
  }
  return nullptr;
}

Limits ScaleLimits(const ModelLine& line, std::optional<char> sensor, std::optional<char> range) {
  std::optional<char> key = line.scaleLimitsBy == ScaleLimitsBy::kSensor ? sensor : range;
  if (!key) return {0, 0};
  return FindLimits(line.scaleLimits, *key).value_or(Limits{0, 0});
}

std::optional<Limits> SpanLimits(const ModelLine& line, char range) {
  if (line.spanLimits.empty()) return std::nullopt;
  return FindLimits(line.spanLimits, range);
}

const char* UnitForInputRange(char range) {
  return (range >= '8' && range <= 'D') ? "uA" : "mV";
}

const char* UnitLabel(const ModelLine& line, char range) {
  return line.unitsFollowInputRange ? UnitForInputRange(range) : line.fixedUnit;
}

}  // namespace norvane::model
