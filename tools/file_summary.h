#pragma once
// The readable summary of a configuration file that the file transfer window
// shows before DOWNLOAD: one line per setting, each ended by "\r\n", and the
// user linearisation table of a set value & coefficient file or of a
// coefficient text file. Its texts are its own (they differ from the
// configuration windows' captions in places) and live in file_summary.cpp.

#include <string>

#include "coef/coefficient_text_file.h"
#include "model/config_file.h"

namespace norvane::tools {

// The summary of `settings`, read from `path`; for an .rzf path the table of
// its keys "coefx1" .. "coefy21" follows. A code that is not in its table is
// shown as stored.
std::string FileSummary(const std::string& path, const ConfigurationFileSettings& settings);

// The table's header: "\nCOEF:\t", "   X  ", six blanks, "   Y  ", "\r\n".
std::string CoefficientTableHeader();

// The header and 21 rows "n: \tX    Y\r\n" of a table, the values as given.
std::string CoefficientTableText(const LinearisationTable& table);

}  // namespace norvane::tools
