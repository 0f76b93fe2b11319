#include "model/config_download.h"

#include <filesystem>
#include <optional>
#include <string>

#include "coef/coefficient_file_dialog.h"
#include "model/coefficient_download.h"
#include "model/config_window.h"
#include "ui/alert.h"

namespace norvane::model {

void DownloadCoefficients(ConfigWindow& window, ui::Dialog& dialog) {
  if (!HasCoefficientDownload(window.Line().family)) return;
  const std::optional<std::string> path =
      dialog.platform().ChooseFile(CoefficientFileDialog(false));
  if (!path) return;
  const CoefficientDownloadResult result =
      DownloadCoefficientFile(window.Link(), window.Run(), *path, dialog.platform());
  const std::string name = std::filesystem::path(*path).filename().string();
  window.ShowOutcome(dialog, "DOWNLOAD " + name, result.outcome, result.steps, "done");
  if (const std::optional<std::string> text = OutcomeText(result.outcome, result.steps)) {
    Alert(dialog, *text);
  }
}

}  // namespace norvane::model
