#include "app/start_up.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

namespace norvane::app {

std::string SettingsFilePathIn(const std::string& folder) {
  if (!folder.empty() && folder.back() == '/') return folder + kSettingsFileName;
  return folder + "/" + kSettingsFileName;
}

std::string SettingsFilePath() {
  // No fixed limit on the folder's length: grow the buffer until it fits.
  std::vector<char> buffer(256);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return SettingsFilePathIn(".");
    buffer.resize(buffer.size() * 2);
  }
  return SettingsFilePathIn(buffer.data());
}

bool ServiceWordGiven(const std::vector<std::string>& words) {
  return !words.empty() && words.back() == kServiceWord;
}

}  // namespace norvane::app
