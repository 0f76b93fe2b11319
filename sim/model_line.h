#pragma once
// The five model lines of the conditioner family: which codes each accepts and
// how a new unit of the line leaves the factory.

#include <array>
#include <string_view>

namespace norvane::sim {

struct ModelLine {
  std::string_view familyCode;    // last two digits of the model number
  std::string_view sensorCodes;   // accepted by "01"
  std::string_view rangeCodes;    // accepted by "02"
  std::string_view burnoutCodes;  // accepted by "05"; "0" alone where the line has no burn-out
  int scaleMin;                   // accepted by "03" and "04": the widest scale of the line
  int scaleMax;
  bool hasUserTable;  // user linearisation table instead of the conversion set
  // Factory settings of a new unit.
  char defaultSensor;
  char defaultRange;
  int defaultZeroPoint;
  int defaultSpanPoint;
  char defaultBurnout;
};

inline constexpr std::array<std::string_view, 10> kModelNumbers{
    "6150", "6350", "6121", "6321", "6122", "6322", "6123", "6323", "6124", "6324"};

// The line of one of the ten model numbers, or nullptr.
const ModelLine* FindModelLine(std::string_view modelNumber);

inline bool IsKnownModel(std::string_view modelNumber) {
  return FindModelLine(modelNumber) != nullptr;
}

}  // namespace norvane::sim
