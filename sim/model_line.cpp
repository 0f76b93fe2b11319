#include "sim/model_line.h"

#include <algorithm>

namespace norvane::sim {

namespace {

// Thermocouple units leave the factory on K over 0..1000 °C (the range K
// selects), RTD units on Pt100 over 0..200 °C, millivolt units on 20 mV over
// 0..9000, and voltage/current units on the 16 mA range over 4..20 mA.
constexpr std::array<ModelLine, 5> kLines{{
    {"50", "0F", "3456789ABCD", "0", -60000, 60000, true, '0', 'B', 4000, 20000, '0'},
    {"21", "123456789A", "01234567", "01234", -200, 2000, false, '1', '2', 0, 1000, '3'},
    {"22", "BCDE", "01234567", "01234", -200, 660, false, 'B', '5', 0, 200, '3'},
    {"23", "0F", "01234567", "01234", -288000, 288000, false, 'F', '0', 0, 9000, '3'},
    {"24", "F", "3456789ABCD", "0", -60000, 60000, false, 'F', 'B', 4000, 20000, '0'},
}};

}  // namespace

const ModelLine* FindModelLine(std::string_view modelNumber) {
  if (std::find(kModelNumbers.begin(), kModelNumbers.end(), modelNumber) == kModelNumbers.end()) {
    return nullptr;
  }
  std::string_view family = modelNumber.substr(2, 2);
  for (const ModelLine& line : kLines) {
    if (line.familyCode == family) return &line;
  }
  return nullptr;
}

}  // namespace norvane::sim
