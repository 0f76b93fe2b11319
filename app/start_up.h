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

// The program's folder among the user's configuration files:
// $XDG_CONFIG_HOME/norvane, or ~/.config/norvane when that variable is unset,
// empty or not an absolute path. Empty when HOME is needed and not set.
std::string UserConfigFolder();

// The scale presets file, chosen once at start-up: the current directory's
// 632x.maz; where there is none, the one in UserConfigFolder() if that exists
// (a program started from a desktop menu runs in the home folder). With
// neither, the current directory's, which reads as an empty file.
std::string SettingsFilePath();

// Whether the last word of the command line (the program name when there are
// no arguments) is exactly the service word; `words` is argv, program name first.
bool ServiceWordGiven(const std::vector<std::string>& words);

}  // namespace norvane::app
