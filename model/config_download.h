#pragma once
// DOWNLOAD of the configuration windows that show it: the user linearisation
// table from a coefficient text file (6150/6350) and the conversion
// coefficients from a conversion coefficient file (6123/6323).

#include "ui/window.h"

namespace norvane::model {

class ConfigWindow;

void DownloadCoefficients(ConfigWindow& window, ui::Dialog& dialog);

}  // namespace norvane::model
