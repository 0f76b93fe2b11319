#pragma once
// Start-up rules that do not need a window: where the scale presets file is,
// and whether the service buttons are shown.

#include <string>
#include <vector>

namespace norvane::app {

inline constexpr char kSettingsFileName[] = "632x.maz";
// The last word of the command line that shows DEBUG and FACTORY.
inline constexpr char kServiceWord[] = "wexo";

// `folder` (the current directory at start-up) followed by the file name.
std::string SettingsFilePathIn(const std::string& folder);
// The current directory followed by the file name.
std::string SettingsFilePath();

// Whether the last word of the command line (the program name when there are
// no arguments) is exactly the service word; `words` is argv, program name first.
bool ServiceWordGiven(const std::vector<std::string>& words);

}  // namespace norvane::app
