// The file transfer window's summary: its texts, by code as stored, and how
// the lines are put together.

#include "tools/file_summary.h"

#include <span>
#include <string_view>

#include "coef/linearisation_keys.h"
#include "model/production_steps.h"

namespace norvane::tools {
namespace {

struct SummaryText {
  std::string_view code;
  std::string_view text;
};

constexpr SummaryText kSensors[] = {
    {"0", "USER COEFFICIENT"},
    {"1", "T.C. : K"},
    {"2", "T.C. : E"},
    {"3", "T.C. : J"},
    {"4", "T.C. : T"},
    {"5", "T.C. : B"},
    {"6", "T.C. : R"},
    {"7", "T.C. : S"},
    {"8", "T.C. : N"},
    {"9", "T.C. : W3Re/W25Re"},
    {"A", "T.C. : W5Re/W26Re"},
    {"B", "RTD : Pt100(ITS-90)"},
    {"C", "RTD : Pt100(IPTS-68)"},
    {"D", "RTD : JPt100"},
    {"E", "RTD : Pt50"},
    {"F", "uV SCALE"},
};

// The 6150/6350 say what the two sensor codes mean for them.
constexpr SummaryText kLinearizer[] = {{"0", "LINEARIZER ON"}, {"F", "LINEARIZER OFF"}};

constexpr SummaryText kMillivoltRanges[] = {
    {"0", "20mV"},  {"1", "40mV"},  {"2", "80mV"},  {"3", "160mV"},
    {"4", "320mV"}, {"5", "640mV"}, {"6", "1.28V"}, {"7", "2.56V (2.3V)"},
};

constexpr SummaryText kScaleRanges[] = {
    {"3", "4V"},  {"4", "8V"},  {"5", "16V"},  {"6", "32V"},  {"7", "60V"},  {"8", "2mA"},
    {"9", "4mA"}, {"A", "8mA"}, {"B", "16mA"}, {"C", "32mA"}, {"D", "50mA"},
};

constexpr SummaryText kOutputRanges[] = {
    {"0", "FIXED"}, {"1", "1 - 5V"}, {"2", "0 - 5V"}, {"3", "0 - 10V"}, {"4", "4 - 20mA"},
};

constexpr SummaryText kBurnouts[] = {
    {"0", "BURN-OUT DETECTION OFF"},
    {"1", "DETECTION CURRENT OFF,  BURN-OUT UPSCALE"},
    {"2", "DETECTION CURRENT OFF,  BURN-OUT DOWNSCALE"},
    {"3", "UP"},
    {"4", "DOWN"},
};

constexpr SummaryText kPauseOutputs[] = {{"0", "HOLD"}, {"1", "UP"}, {"2", "DOWN"}};

// Which modules a line of the summary treats apart.
constexpr std::string_view kLinearizerModules[] = {"6150", "6350"};
constexpr std::string_view kScaleRangeModules[] = {"6150", "6350", "6124", "6324"};
constexpr std::string_view kWithoutMillivoltRanges[] = {"6124", "6324"};
constexpr std::string_view kInputRangeModules[] = {"6124", "6324", "6150", "6350", "6123", "6323"};
constexpr std::string_view kWithoutBurnout[] = {"6124", "6324"};

constexpr char kLineEnd[] = "\r\n";

bool IsOneOf(std::string_view module, std::span<const std::string_view> modules) {
  for (std::string_view m : modules) {
    if (module == m) return true;
  }
  return false;
}

const SummaryText* Find(std::span<const SummaryText> table, std::string_view code) {
  for (const SummaryText& entry : table) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

// The first table that has the code; the code as stored when none has it.
std::string TextOf(std::string_view code,
                   std::initializer_list<std::span<const SummaryText>> tables) {
  for (std::span<const SummaryText> table : tables) {
    if (const SummaryText* entry = Find(table, code)) return std::string(entry->text);
  }
  return std::string(code);
}

std::string SensorText(const ConfigurationFileSettings& s) {
  if (IsOneOf(s.module, kLinearizerModules)) return TextOf(s.TC, {kLinearizer, kSensors});
  return TextOf(s.TC, {kSensors});
}

std::string InputRangeText(const ConfigurationFileSettings& s) {
  const bool scale = IsOneOf(s.module, kScaleRangeModules);
  const bool millivolt = !IsOneOf(s.module, kWithoutMillivoltRanges);
  if (scale && millivolt) return TextOf(s.ADC, {kScaleRanges, kMillivoltRanges});
  if (scale) return TextOf(s.ADC, {kScaleRanges});
  return TextOf(s.ADC, {kMillivoltRanges});
}

void AddLine(std::string& summary, std::string_view label, std::string_view value) {
  summary += label;
  summary += value;
  summary += kLineEnd;
}

}  // namespace

std::string FileSummary(const std::string& path, const ConfigurationFileSettings& s) {
  std::string summary;
  AddLine(summary, "CONDITIONE TYPE : RZ", s.module);
  AddLine(summary, "", SensorText(s));
  AddLine(summary, "ADC INPUT RANGE : ", InputRangeText(s));
  AddLine(summary,
          IsOneOf(s.module, kInputRangeModules) ? "INPUT RANGE : " : "TEMPERATURE RANGE : ",
          s.T_m0 + " - " + s.T_m100);
  AddLine(summary, "OUTPUT RANGE : ", TextOf(s.outrange, {kOutputRanges}));
  if (!IsOneOf(s.module, kWithoutBurnout)) {
    AddLine(summary, "OUTPUTTING @ BURN-OUT : ", TextOf(s.burnout, {kBurnouts}));
  }
  AddLine(summary, "OUTPUTTING @ PAUSE STATUS : ", TextOf(s.PAUSE, {kPauseOutputs}));
  AddLine(summary, "OUTPUT TRANSIENT TIME TO PAUSE STATUS : ", s.PAUSEtime);
  AddLine(summary, "USER CONVERTER ADJUST, ZERO    : ", s.user0data);
  AddLine(summary, "USER CONVERTER ADJUST, SPAN    : ", s.userSdata);
  if (IsSetValueFile(path)) {
    summary += CoefficientTableText(ReadLinearisationKeys(path, model::kTableKeyBufferSize));
  }
  return summary;
}

std::string CoefficientTableHeader() {
  return std::string("\nCOEF:\t") + "   X  " + "      " + "   Y  " + kLineEnd;
}

std::string CoefficientTableText(const LinearisationTable& table) {
  std::string text = CoefficientTableHeader();
  for (std::size_t n = 1; n <= table.size() / 2; ++n) {
    text += std::to_string(n) + ": \t" + table[2 * (n - 1)] + "    " + table[2 * n - 1] + kLineEnd;
  }
  return text;
}

}  // namespace norvane::tools
