#include "model/config_scale.h"

namespace norvane::model {

void ChooseScalePreset(ConfigWindow&, ui::Dialog&) {}

}  // namespace norvane::model
