#pragma once
// The declaration of a configuration window, built from its model line: the
// line's own sensor and input range groups, unit labels, burn-out group,
// CONFIG identifier and DOWNLOAD visibility, with the controls every
// configuration window shares.

#include <vector>

#include "model/model_line.h"
#include "ui/window.h"

namespace norvane::model {

// Burn-out codes "0".."4": OFF, the two hidden detection-current-off buttons,
// UP, DOWN.
const std::vector<CodeButton>& BurnoutButtons();
// Pause output codes "0".."2": HOLD, UP, DOWN.
const std::vector<CodeButton>& PauseButtons();
// Selectable output range codes "1".."3".
const std::vector<CodeButton>& OutputRangeButtons();

ui::WindowDecl BuildConfigWindowDecl(const ModelLine& line);

}  // namespace norvane::model
