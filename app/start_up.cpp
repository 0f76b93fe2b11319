#include "app/start_up.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace norvane::app {

namespace {

std::string CurrentFolder() {
  // No fixed limit on the folder's length: grow the buffer until it fits.
  std::vector<char> buffer(256);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return ".";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

bool IsFile(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

}  // namespace

std::string SettingsFilePathIn(const std::string& folder) {
  if (!folder.empty() && folder.back() == '/') return folder + kSettingsFileName;
  return folder + "/" + kSettingsFileName;
}

std::string UserConfigFolder() {
  // The base directory rules: a relative XDG_CONFIG_HOME is to be ignored.
  const std::string configHome = Environment("XDG_CONFIG_HOME");
  if (!configHome.empty() && configHome.front() == '/') return configHome + "/norvane";
  const std::string home = Environment("HOME");
  if (home.empty()) return {};
  return home + "/.config/norvane";
}

std::string SettingsFilePath() {
  const std::string inStartFolder = SettingsFilePathIn(CurrentFolder());
  if (IsFile(inStartFolder)) return inStartFolder;
  const std::string configFolder = UserConfigFolder();
  if (configFolder.empty()) return inStartFolder;
  const std::string inConfigFolder = SettingsFilePathIn(configFolder);
  return IsFile(inConfigFolder) ? inConfigFolder : inStartFolder;
}

bool ServiceWordGiven(const std::vector<std::string>& words) {
  return !words.empty() && words.back() == kServiceWord;
}

}  // namespace norvane::app
