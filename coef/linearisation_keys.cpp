#include "coef/linearisation_keys.h"

#include <cstdio>
#include <vector>

#include "ini/ini_profile.h"

namespace norvane {

std::string LinearisationKey(std::size_t index) {
  char key[32];
  std::snprintf(key, sizeof key, "coef%c%zu", index % 2 == 0 ? 'x' : 'y', index / 2 + 1);
  return key;
}

LinearisationTable ReadLinearisationKeys(const std::string& path, std::size_t bufferSize) {
  LinearisationTable table;
  for (std::size_t i = 0; i < table.size(); ++i) {
    table[i] = ReadProfileString(path, kLinearisationSection, LinearisationKey(i), "", bufferSize);
  }
  return table;
}

bool IsSetValueFile(std::string_view path) {
  return path.ends_with(".rzf");
}

bool WriteLinearisationKeys(const std::string& path, const LinearisationTable& table) {
  std::vector<std::string> keys;
  std::vector<ProfileEntry> entries;
  keys.reserve(table.size());
  for (std::size_t i = 0; i < table.size(); ++i) keys.push_back(LinearisationKey(i));
  for (std::size_t i = 0; i < table.size(); ++i) entries.push_back({keys[i], table[i]});
  return WriteProfileStrings(path, kSettingsSection, entries);
}

}  // namespace norvane
