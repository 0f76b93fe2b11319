#pragma once
// REF of the configuration windows: the scale selection window over the scale
// presets file, and the chosen preset's two points into the 0 % and 100 %
// edits.

#include "coef/scale_selection_window.h"
#include "ui/window.h"

namespace norvane::model {

class ConfigWindow;

// What the window hands to the scale selection: the family code of the
// connected conditioner, the code of the checked sensor button (0 with none:
// 1..10 thermocouples, 11..14 RTDs, 15 "mV SCALE" or linearisation OFF) and
// the checked input range code + 1 (0 with none).
ScaleSelectionRequest ScaleSelectionRequestOf(ConfigWindow& window, const ui::Dialog& dialog);

// Opens the scale selection modally; with a preset selected, its two points
// go into edits 1024 and 1025 in plain decimal. Otherwise nothing changes.
void ChooseScalePreset(ConfigWindow& window, ui::Dialog& dialog);

}  // namespace norvane::model
