#include "coef/debug_coefficient_file.h"

#include <vector>

#include "ini/ini_profile.h"

namespace norvane {

bool WriteDebugCoefficientFile(const std::string& path, const CoefficientValueList& texts) {
  const auto table = CoefficientTable();
  std::vector<ProfileEntry> entries;
  entries.reserve(table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    entries.push_back({CoefficientKey(table[i]), texts[i]});
  }
  return WriteProfileStrings(path, kDebugCoefficientSection, entries);
}

CoefficientValueList ReadDebugCoefficientFile(const std::string& path) {
  const auto table = CoefficientTable();
  CoefficientValueList texts;
  for (std::size_t i = 0; i < table.size(); ++i) {
    texts[i] = ReadProfileString(path, kDebugCoefficientSection, CoefficientKey(table[i]), "",
                                 kDebugValueBufferSize);
  }
  return texts;
}

}  // namespace norvane
