#pragma once
// State that lives for the whole run and that windows read and write: created
// in main (or in a test) and handed to the windows that need it.

#include <string>
#include <vector>

#include "link/settings_record.h"

namespace norvane {

class AuditTrail;

// How the table named by LastCoefficientFile was read, so that PREVIOUS sends
// again exactly what was written (a file chosen in DOWNLOAD is a coefficient
// text file whatever its name).
enum class CoefficientFileLayout {
  kTextFile,      // one value a line (ReadCoefficientTextFile)
  kSetValueKeys,  // the keys "coefx1" ... "coefy21" of a set value & coefficient file
};

struct RunState {
  // The conditioner's settings as read at the last START, FACTORY, return to
  // default, "61:SET" of the command debug window or TRANSFER, and after each
  // successful write by a configuration window.
  SettingsRecord StoredSettings;
  bool SettingsWritten = false;          // a complete configuration was written
  bool UserCoefficientsWritten = false;  // the user linearisation table was written
  // Where that table came from, and how it was read; set together with
  // UserCoefficientsWritten, after the whole table was accepted.
  std::string LastCoefficientFile;
  CoefficientFileLayout LastCoefficientFileLayout = CoefficientFileLayout::kTextFile;
  std::vector<std::string> PortList;  // ports that opened at start-up
  std::string SettingsFilePath;       // the scale presets file, read only
  // Where every write to a unit leaves its row (model/audit_trail.h); none:
  // nothing is recorded. Not owned: the shell, or the command line, holds
  // the trail for the whole run.
  AuditTrail* Audit = nullptr;
};

}  // namespace norvane
