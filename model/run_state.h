#pragma once
// State that lives for the whole run and that windows read and write: created
// in main (or in a test) and handed to the windows that need it.

#include <string>
#include <vector>

#include "link/settings_record.h"

namespace norvane {

struct RunState {
  // The conditioner's settings as read at the last START, FACTORY or return to
  // default, and after each successful write by a configuration window.
  SettingsRecord StoredSettings;
  bool SettingsWritten = false;          // a complete configuration was written
  bool UserCoefficientsWritten = false;  // the user linearisation table was written
  std::string LastCoefficientFile;       // where that table came from
  std::vector<std::string> PortList;     // ports that opened at start-up
  std::string SettingsFilePath;          // the scale presets file, read only
};

}  // namespace norvane
