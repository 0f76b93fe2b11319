#pragma once
// FILE > OPEN and FILE > SAVE of the configuration windows: a configuration
// file (.rzd) holds the settings shown in the window; in the 6150 window a
// set value & coefficient file (.rzf) also holds the user linearisation table.

#include <string>

#include "coef/coefficient_text_file.h"
#include "ui/platform.h"

namespace norvane::model {

class ConfigWindow;
struct ModelLine;

inline constexpr const char* kTextIncorrectModel = "INCORRECT CONDITIONER TYPE NO.";
inline constexpr const char* kTextSaveFailed = kTextFileSaveFailed;

// The reason beside kTextIncorrectModel, for OPEN, TRANSFER and PREVIOUS:
// what the stored configuration is for and what the unit is, with the model
// line that would fit it. `stored` names it ("the file /tmp/a.rzd"); an
// empty model is said to be missing. "the file /tmp/a.rzd is for a 6150;
// the unit is a 6121-A01, of the 6121/6321 line."
std::string IncorrectModelReason(const std::string& stored, const std::string& storedModel,
                                 const std::string& unitModel);

// The file dialog of OPEN (`save` false) or SAVE for the window of `line`.
ui::FileDialogOptions ConfigurationFileDialog(const ModelLine& line, bool save);

// OPEN: shows the file's settings in the window without writing them to the
// conditioner (CONFIG does that). A file for another model line is refused.
// The 6150 window writes the table of an .rzf file to the conditioner at once.
void OpenConfigurationFile(ConfigWindow& window, ui::Dialog& dialog);

// SAVE: writes the settings as the window shows them, and in the 6150 window
// the conditioner's table into an .rzf file. Other content of an existing
// file stays as it was.
void SaveConfigurationFile(ConfigWindow& window, ui::Dialog& dialog);

}  // namespace norvane::model
