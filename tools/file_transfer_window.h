#pragma once
// The "FILE TRANSFER" window (145): the production tool that writes a stored
// configuration (.rzd or .rzf) into the connected unit. FILE shows the file's
// summary, COEF FILE (6150/6350 configuration files) picks the coefficient
// text file of the table and shows its values, DOWNLOAD runs the transfer
// (tools/file_transfer.h) and shows how it ended.

#include <optional>
#include <string>

#include "model/config_file.h"
#include "model/run_state.h"
#include "ui/window.h"

namespace norvane {
class DeviceLink;
}

namespace norvane::tools {

inline constexpr int kFileTransferResource = 145;
inline constexpr int kIdTransferSummary = 1160;     // static text
inline constexpr int kIdTransferFile = 1157;        // FILE
inline constexpr int kIdTransferDownload = 1158;    // DOWNLOAD
inline constexpr int kIdTransferUserTrim = 1184;    // check box: "10" and "11" as well
inline constexpr int kIdTransferCoefFile = 1159;    // COEF FILE
inline constexpr int kIdTransferCoefPath = 1000;    // edit: the coefficient text file
inline constexpr int kIdTransferHiddenEdit = 1156;  // never shown
inline constexpr int kIdTransferExit = ui::kIdCancel;

inline constexpr const char* kTextNoFileChosen = "FILE NOT SELECTED";        // the summary at first
inline constexpr const char* kTextFileNotSelected = "FILE IS NOT SELECTED";  // DOWNLOAD without one

const ui::WindowDecl& FileTransferWindowDeclaration();

class FileTransferWindow final : public ui::Window {
 public:
  FileTransferWindow(DeviceLink& link, RunState& run);

  const ui::WindowDecl& Declaration() const override { return FileTransferWindowDeclaration(); }
  void OnCommand(ui::Dialog& dialog, int id) override;

 private:
  struct ChosenFile {
    std::string path;
    ConfigurationFileSettings settings;
    std::string summary;
  };

  void ChooseFile(ui::Dialog& dialog);
  void ChooseCoefficientFile(ui::Dialog& dialog);
  void Download(ui::Dialog& dialog);

  DeviceLink& link_;
  RunState& run_;
  std::optional<ChosenFile> file_;  // nothing until FILE has read one
};

}  // namespace norvane::tools
