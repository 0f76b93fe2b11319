#include "tools/file_transfer.h"

#include <optional>

#include "coef/linearisation_keys.h"
#include "coef/linearisation_table.h"
#include "link/commands.h"
#include "link/device_link.h"
#include "link/result_codes.h"
#include "link/settings_record.h"
#include "link/text_number.h"
#include "model/audit_trail.h"
#include "model/config_file_menu.h"
#include "model/config_window_texts.h"

namespace norvane::tools {
namespace {

using model::OperationOutcome;
using model::RunStep;

constexpr int kUserTrimSteps = 2;  // "10", "11"
constexpr int kClosingSteps = 2;   // "61", "99"

struct TableSource {
  std::string path;
  CoefficientFileLayout layout;
};

// A 6150/6350 file brings its table when it is a set value & coefficient
// file, whatever the coefficient file edit holds; a configuration file takes
// the coefficient text file named there, if any.
std::optional<TableSource> TableOf(const FileTransferRequest& request) {
  if (!model::HasUserTable(request.settings.module)) return std::nullopt;
  if (IsSetValueFile(request.path)) {
    return TableSource{request.path, CoefficientFileLayout::kSetValueKeys};
  }
  if (request.coefficientFile.empty()) return std::nullopt;
  return TableSource{request.coefficientFile, CoefficientFileLayout::kTextFile};
}

OperationOutcome SendUserTrim(DeviceLink& link, const ConfigurationFileSettings& settings,
                              ui::OperationProgress& progress) {
  OperationOutcome outcome = RunStep(
      progress, [&] { return SendUserZero(link, TextToInt(settings.user0data)); },
      model::kTextZeroFailed);
  if (!outcome.Ok()) return outcome;
  return RunStep(
      progress, [&] { return SendUserSpan(link, TextToInt(settings.userSdata)); },
      model::kTextSpanFailed);
}

// "61", the record that PREVIOUS repeats; its failure has been told by the
// exchange.
OperationOutcome ReadBack(DeviceLink& link, std::optional<SettingsRecord>& record,
                          ui::OperationProgress& progress) {
  OperationOutcome outcome = RunStep(
      progress, [&] { return RequestSettings(link); }, "");
  if (outcome.Ok()) ParseSettings(link.LastAnswer, record.emplace());
  return outcome;
}

// The transfer's audit row names the unit: model and serial from its
// read-back; a run that ended before "61" names the model the unit gave in
// "60" (none when it gave none) and no serial, since the record in the run
// state may be another unit's. The file's model is in the file.
void RecordTransfer(const DeviceLink& link, const RunState& run, const FileTransferRequest& request,
                    const std::optional<SettingsRecord>& readBack, const std::string& unitModel,
                    const OperationOutcome& outcome, int steps) {
  AuditRow row;
  row.port = link.PortName;
  row.model = readBack ? readBack->model : unitModel;
  if (readBack) row.serial = readBack->serialNumber;
  row.operation = kFileTransferOperation;
  row.files = {request.path};
  // A configuration file's table comes from the coefficient file: both went in.
  const std::optional<TableSource> table = TableOf(request);
  if (table && table->path != request.path) row.files.push_back(table->path);
  SetAuditOutcome(row, outcome, steps);
  RecordAudit(run, row);
}

OperationOutcome Transfer(DeviceLink& link, RunState& run, const FileTransferRequest& request,
                          std::optional<SettingsRecord>& readBack, std::string& unitModel,
                          ui::OperationProgress& progress) {
  const model::Identification id =
      model::IdentifyUnit(link, model::FamilyOfModule(request.settings.module), progress);
  unitModel = id.unitModel;
  if (!id.programming) return id.outcome;

  OperationOutcome outcome = id.outcome;
  if (outcome.result == model::kResultOtherFamily) {
    outcome.reason = model::IncorrectModelReason("the file " + request.path,
                                                 request.settings.module, id.unitModel);
  }
  if (outcome.Ok())
    outcome = model::SendSettings(link, model::SettingsOfFile(request.settings), progress);
  if (outcome.Ok() && request.sendUserTrim)
    outcome = SendUserTrim(link, request.settings, progress);

  const std::optional<TableSource> table = TableOf(request);
  bool tableWritten = false;
  if (outcome.Ok() && table) {
    outcome = model::SendTableFile(link, table->path, table->layout, progress);
    tableWritten = outcome.Ok();
  }
  if (outcome.Ok()) outcome = ReadBack(link, readBack, progress);

  bool settingsWritten = false;
  bool ended = false;
  if (outcome.Ok()) {
    // The end of a complete run is a step of its own: it decides whether the
    // configuration counts as written.
    outcome = RunStep(
        progress,
        [&] {
          ended = true;
          return EndProgramming(link);
        },
        "");
    settingsWritten = outcome.Ok();
  }
  // Every other way out leaves programming mode all the same; the result of
  // that "99" changes nothing of what the user is told.
  if (!ended) EndProgramming(link);

  // A cancelled run leaves the state PREVIOUS repeats as it was, the record
  // included, so the record and the written flags always belong together.
  if (outcome.result == kResultCancelled) return outcome;
  if (readBack) run.StoredSettings = *readBack;
  if (tableWritten) {
    // PREVIOUS repeats only a table the unit took whole, read the same way.
    run.UserCoefficientsWritten = true;
    run.LastCoefficientFile = table->path;
    run.LastCoefficientFileLayout = table->layout;
  }
  if (settingsWritten) run.SettingsWritten = true;
  return outcome;
}

}  // namespace

int FileTransferSteps(const FileTransferRequest& request) {
  int steps = model::kIdentificationSteps +
              model::SettingsSteps(model::SettingsOfFile(request.settings)) + kClosingSteps;
  if (request.sendUserTrim) steps += kUserTrimSteps;
  if (TableOf(request)) steps += kLinearisationTableSteps;
  return steps;
}

OperationOutcome TransferFile(DeviceLink& link, RunState& run, const FileTransferRequest& request,
                              ui::OperationProgress& progress) {
  std::optional<SettingsRecord> readBack;
  std::string unitModel;
  const OperationOutcome outcome = Transfer(link, run, request, readBack, unitModel, progress);
  // Every run leaves its row, also one refused for a unit of another family:
  // nothing was written into that unit, but the line wants to see the
  // refusal.
  RecordTransfer(link, run, request, readBack, unitModel, outcome, progress.Steps());
  return outcome;
}

}  // namespace norvane::tools
