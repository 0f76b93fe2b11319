#include "model/config_file.h"

#include <utility>
#include <vector>

#include "ini/ini_profile.h"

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

std::vector<std::pair<std::string, std::string>> ConfigurationFileKeys(
    const ConfigurationFileSettings& settings) {
  std::vector<std::pair<std::string, std::string>> keys{{kModuleKey, settings.module}};
  for (const SettingsKey& entry : kSettingsKeys)
    keys.emplace_back(entry.key, settings.*entry.field);
  return keys;
}

bool WriteConfigurationFile(const std::string& path, const ConfigurationFileSettings& settings) {
  // The entries look into `keys`: it lives until the write is done.
  const std::vector<std::pair<std::string, std::string>> keys = ConfigurationFileKeys(settings);
  std::vector<ProfileEntry> entries;
  for (const auto& [key, value] : keys) entries.push_back({key, value});
  return WriteProfileStrings(path, kSettingsSection, entries);
}

}  // namespace norvane
