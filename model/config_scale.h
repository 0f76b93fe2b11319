#pragma once
// REF of the configuration windows: the scale selection window over the scale
// presets file, and the chosen preset's two points into the 0 % and 100 %
// edits.

#include "ui/window.h"

namespace norvane::model {

class ConfigWindow;

void ChooseScalePreset(ConfigWindow& window, ui::Dialog& dialog);

}  // namespace norvane::model
