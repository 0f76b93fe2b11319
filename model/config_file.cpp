#include "model/config_file.h"

#include <cstdio>
#include <vector>

#include "model/ini_profile.h"

namespace norvane {
namespace {

// The settings after `module`, in the order SAVE writes them.
struct SettingsKey {
  const char* key;
  std::string ConfigurationFileSettings::*field;
};

constexpr SettingsKey kSettingsKeys[] = {
    {"TC", &ConfigurationFileSettings::TC},
    {"ADC", &ConfigurationFileSettings::ADC},
    {"outrange", &ConfigurationFileSettings::outrange},
    {"T_m0", &ConfigurationFileSettings::T_m0},
    {"T_m100", &ConfigurationFileSettings::T_m100},
    {"burnout", &ConfigurationFileSettings::burnout},
    {"PAUSE", &ConfigurationFileSettings::PAUSE},
    {"PAUSEtime", &ConfigurationFileSettings::PAUSEtime},
    {"user0data", &ConfigurationFileSettings::user0data},
    {"userSdata", &ConfigurationFileSettings::userSdata},
};

constexpr char kModuleKey[] = "module";

}  // namespace

ConfigurationFileSettings ReadConfigurationFile(const std::string& path) {
  ConfigurationFileSettings settings;
  settings.module = ReadProfileString(path, kSettingsSection, kModuleKey, "", kSettingsBufferSize);
  for (const SettingsKey& entry : kSettingsKeys) {
    settings.*entry.field =
        ReadProfileString(path, kSettingsSection, entry.key, "", kSettingsBufferSize);
  }
  return settings;
}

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

bool WriteConfigurationFile(const std::string& path, const ConfigurationFileSettings& settings) {
  std::vector<ProfileEntry> entries{{kModuleKey, settings.module}};
  for (const SettingsKey& entry : kSettingsKeys)
    entries.push_back({entry.key, settings.*entry.field});
  return WriteProfileStrings(path, kSettingsSection, entries);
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
