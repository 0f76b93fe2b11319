#include "model/coefficient_download.h"

#include <optional>

#include "coef/coefficient_text_file.h"
#include "coef/conversion_download.h"
#include "coef/linearisation_table.h"
#include "link/device_link.h"
#include "link/text_number.h"
#include "model/audit_trail.h"
#include "model/config_file_menu.h"

namespace norvane::model {
namespace {

CoefficientDownloadResult Refused(int result, const char* text) {
  return CoefficientDownloadResult{OperationOutcome{result, 0, text}, 0};
}

// 6150/6350: the 42 values of a coefficient text file, whatever the file's
// extension.
CoefficientDownloadResult DownloadUserTable(DeviceLink& link, RunState& run,
                                            const std::string& path, ui::ProgressSink& sink) {
  const std::optional<LinearisationTable> table = ReadCoefficientTextFile(path);
  if (!table) return Refused(kResultFileNotOpened, kTextFileOpenFailed);

  ui::OperationProgress progress(sink, kLinearisationTableOperation, kLinearisationTableSteps);
  const OperationOutcome outcome = OutcomeOfSteps(SendLinearisationTable(link, *table, progress),
                                                  progress, kTextLinearisationFailed);
  if (outcome.Ok()) {
    // PREVIOUS repeats this table: only one the unit took whole, read again
    // the way it was read here.
    run.UserCoefficientsWritten = true;
    run.LastCoefficientFile = path;
    run.LastCoefficientFileLayout = CoefficientFileLayout::kTextFile;
  }
  return {outcome, progress.Steps()};
}

// 6123/6323: a conversion coefficient file with the record's 0 % and 100 %
// points. A refused command has been reported by the exchange already, so a
// failure has no text of its own.
CoefficientDownloadResult DownloadConversionSet(DeviceLink& link, RunState& run,
                                                const std::string& path, ui::ProgressSink& sink) {
  const ConversionCoefficientFile file = ReadConversionCoefficientFile(path);
  const int refused = ConversionFileResult(file);
  if (refused == kResultOtherModelFile) return Refused(refused, kTextIncorrectModel);
  if (refused == kResultNoCoefficientSection) return Refused(refused, kTextNoCoefficientSection);

  const SettingsRecord& record = run.StoredSettings;
  ui::OperationProgress progress(sink, kConversionDownloadOperation, kConversionDownloadSteps);
  const int result = DownloadConversionCoefficients(link, file, TextToInt(record.zeroPoint),
                                                    TextToInt(record.spanPoint), progress);
  return {OutcomeOfSteps(result, progress, ""), progress.Steps()};
}

struct LineDownload {
  std::string_view family;
  const char* operation;
  CoefficientDownloadResult (*run)(DeviceLink&, RunState&, const std::string&, ui::ProgressSink&);
};

constexpr LineDownload kDownloads[] = {
    {kUserTableFamily, kLinearisationTableOperation, DownloadUserTable},
    {"23", kConversionDownloadOperation, DownloadConversionSet},
};

const LineDownload* DownloadOf(std::string_view family) {
  for (const LineDownload& download : kDownloads) {
    if (download.family == family) return &download;
  }
  return nullptr;
}

}  // namespace

bool HasCoefficientDownload(std::string_view family) {
  return DownloadOf(family) != nullptr;
}

CoefficientDownloadResult DownloadCoefficientFile(DeviceLink& link, RunState& run,
                                                  const std::string& path,
                                                  ui::ProgressSink& progress) {
  const LineDownload* download = DownloadOf(run.StoredSettings.FamilyCode());
  if (download == nullptr) return Refused(kResultOtherFamily, kTextIncorrectModel);

  const CoefficientDownloadResult result = download->run(link, run, path, progress);
  // A file refused before anything was sent wrote nothing: no row.
  if (result.steps == 0) return result;
  AuditRow row;
  row.port = link.PortName;
  row.model = run.StoredSettings.model;
  row.serial = run.StoredSettings.serialNumber;
  row.operation = download->operation;
  row.files = {path};
  SetAuditOutcome(row, result.outcome, result.steps);
  RecordAudit(run, row);
  return result;
}

}  // namespace norvane::model
