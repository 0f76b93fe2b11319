#pragma once
// DOWNLOAD of the configuration windows that show it: the user linearisation
// table from a coefficient text file (6150/6350) and the conversion
// coefficients from a conversion coefficient file (6123/6323).

#include "ui/window.h"

namespace norvane::model {

class ConfigWindow;

// Asks for the coefficient file and writes it into the conditioner, with the
// progress of its steps and one message for the way it ended (nothing after
// a complete download). The 6150 window marks the table written, and where it
// came from, only when all 42 values were accepted.
void DownloadCoefficients(ConfigWindow& window, ui::Dialog& dialog);

}  // namespace norvane::model
