#include "model/config_download.h"

#include <optional>
#include <string>
#include <string_view>

#include "coef/coefficient_file_dialog.h"
#include "coef/coefficient_text_file.h"
#include "coef/conversion_download.h"
#include "coef/linearisation_table.h"
#include "link/result_codes.h"
#include "link/text_number.h"
#include "model/config_file_menu.h"
#include "model/config_window.h"
#include "ui/alert.h"

namespace norvane::model {
namespace {

// 6150/6350: the 42 values of a coefficient text file, whatever the file's
// extension.
void DownloadUserTable(ConfigWindow& window, ui::Dialog& dialog, const std::string& path) {
  const std::optional<LinearisationTable> table = ReadCoefficientTextFile(path);
  if (!table) return Alert(dialog, kTextFileOpenFailed);

  ui::OperationProgress progress(dialog.platform(), kLinearisationTableOperation,
                                 kLinearisationTableSteps);
  const int result = SendLinearisationTable(window.Link(), *table, progress);
  progress.End();
  if (result == kResultCancelled) {
    return Alert(dialog, ui::CancelledText(progress.Step(), progress.Steps()));
  }
  if (result != kResultOk) return Alert(dialog, kTextLinearisationFailed);

  // PREVIOUS repeats this table: only one the unit took whole, read again
  // the way it was read here.
  RunState& run = window.Run();
  run.UserCoefficientsWritten = true;
  run.LastCoefficientFile = path;
  run.LastCoefficientFileLayout = CoefficientFileLayout::kTextFile;
}

// 6123/6323: a conversion coefficient file with the record's 0 % and 100 %
// points. A refused command has been reported by the exchange already.
void DownloadConversionSet(ConfigWindow& window, ui::Dialog& dialog, const std::string& path) {
  // A file refused before anything is sent begins no progress.
  const ConversionCoefficientFile file = ReadConversionCoefficientFile(path);
  const int refused = ConversionFileResult(file);
  if (refused == kResultOtherModelFile) return Alert(dialog, kTextIncorrectModel);
  if (refused == kResultNoCoefficientSection) return Alert(dialog, kTextNoCoefficientSection);

  const SettingsRecord& record = window.Run().StoredSettings;
  ui::OperationProgress progress(dialog.platform(), kConversionDownloadOperation,
                                 kConversionDownloadSteps);
  const int result = DownloadConversionCoefficients(
      window.Link(), file, TextToInt(record.zeroPoint), TextToInt(record.spanPoint), progress);
  progress.End();
  if (result == kResultCancelled)
    Alert(dialog, ui::CancelledText(progress.Step(), progress.Steps()));
}

struct LineDownload {
  std::string_view family;
  void (*run)(ConfigWindow&, ui::Dialog&, const std::string&);
};

constexpr LineDownload kDownloads[] = {
    {kUserTableFamily, DownloadUserTable},
    {"23", DownloadConversionSet},
};

}  // namespace

void DownloadCoefficients(ConfigWindow& window, ui::Dialog& dialog) {
  for (const LineDownload& download : kDownloads) {
    if (download.family != window.Line().family) continue;
    const std::optional<std::string> path =
        dialog.platform().ChooseFile(CoefficientFileDialog(false));
    if (path) download.run(window, dialog, *path);
    return;
  }
}

}  // namespace norvane::model
