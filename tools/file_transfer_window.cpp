// The file transfer window: choosing the files, the summary, DOWNLOAD.

#include "tools/file_transfer_window.h"

#include "coef/coefficient_file_dialog.h"
#include "coef/coefficient_text_file.h"
#include "coef/linearisation_keys.h"
#include "model/config_file_menu.h"
#include "model/model_line.h"
#include "model/production_steps.h"
#include "tools/file_summary.h"
#include "tools/file_transfer.h"
#include "ui/alert.h"
#include "ui/platform.h"

namespace norvane::tools {
namespace {

using ui::Alert;

// Both kinds of file, as the 6150 window's OPEN offers them.
ui::FileDialogOptions TransferFileDialog() {
  return model::ConfigurationFileDialog(*model::FindModelLine(kUserTableFamily), false);
}

}  // namespace

FileTransferWindow::FileTransferWindow(DeviceLink& link, RunState& run) : link_(link), run_(run) {}

void FileTransferWindow::OnCommand(ui::Dialog& dialog, int id) {
  switch (id) {
    case kIdTransferFile:
      return ChooseFile(dialog);
    case kIdTransferCoefFile:
      return ChooseCoefficientFile(dialog);
    case kIdTransferDownload:
      return Download(dialog);
    default:
      return Window::OnCommand(dialog, id);  // EXIT, Escape, and Enter (the hidden OK)
  }
}

void FileTransferWindow::ChooseFile(ui::Dialog& dialog) {
  const std::optional<std::string> path = dialog.platform().ChooseFile(TransferFileDialog());
  if (!path) return;
  ChosenFile file{*path, ReadConfigurationFile(*path), {}};
  file.summary = FileSummary(file.path, file.settings);
  dialog.SetText(kIdTransferSummary, file.summary);

  const bool tableFromTextFile =
      model::FamilyOfModule(file.settings.module) == kUserTableFamily && !IsSetValueFile(file.path);
  dialog.Show(kIdTransferCoefFile, tableFromTextFile);
  dialog.Show(kIdTransferCoefPath, tableFromTextFile);
  dialog.Show(kIdTransferUserTrim, true);
  file_ = std::move(file);
}

void FileTransferWindow::ChooseCoefficientFile(ui::Dialog& dialog) {
  const std::optional<std::string> path =
      dialog.platform().ChooseFile(CoefficientFileDialog(false));
  if (!path) return;
  dialog.SetText(kIdTransferCoefPath, *path);
  // The values exactly as DOWNLOAD will send them.
  const std::optional<LinearisationTable> table = ReadCoefficientTextFile(*path);
  std::string text = CoefficientTableHeader();
  if (table) {
    text = CoefficientTableText(*table);
  } else {
    Alert(dialog, kTextFileOpenFailed);
  }
  dialog.SetText(kIdTransferSummary, (file_ ? file_->summary : std::string()) + text);
}

void FileTransferWindow::Download(ui::Dialog& dialog) {
  if (!file_) return Alert(dialog, kTextFileNotSelected);
  FileTransferRequest request;
  request.path = file_->path;
  request.settings = file_->settings;
  request.sendUserTrim = dialog.IsChecked(kIdTransferUserTrim);
  request.coefficientFile = dialog.Text(kIdTransferCoefPath);

  ui::OperationProgress progress(dialog.platform(), kFileTransferOperation,
                                 FileTransferSteps(request));
  const model::OperationOutcome outcome = TransferFile(link_, run_, request, progress);
  progress.End();
  if (const std::optional<std::string> text = model::OutcomeText(outcome, progress.Steps())) {
    Alert(dialog, *text, outcome.reason);
  }
}

}  // namespace norvane::tools
