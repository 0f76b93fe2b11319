#include "model/config_download.h"

namespace norvane::model {

void DownloadCoefficients(ConfigWindow&, ui::Dialog&) {}

}  // namespace norvane::model
