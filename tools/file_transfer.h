#pragma once
// The file transfer: a stored configuration written into the connected unit
// without a model window. A plain function over the link and the run state
// that shows no window and asks nothing, so every caller sends the same
// frames.

#include <string>

#include "model/config_file.h"
#include "model/production_steps.h"
#include "model/run_state.h"
#include "ui/progress.h"

namespace norvane {
class DeviceLink;
}

namespace norvane::tools {

inline constexpr const char* kFileTransferOperation = "FILE TRANSFER";

struct FileTransferRequest {
  std::string path;                    // the .rzd or .rzf file
  ConfigurationFileSettings settings;  // its settings, as read when it was chosen
  bool sendUserTrim = false;           // "10" and "11" as well
  // A coefficient text file for the table of a 6150/6350 configuration file
  // (.rzd); a set value & coefficient file brings its own.
  std::string coefficientFile;
};

// The steps of the transfer, for its progress: "91", "60", the settings
// commands the file's settings send, "10" and "11" when asked, the 42 table
// values when there is a table, "61", "99".
int FileTransferSteps(const FileTransferRequest& request);

// "91" and "60" (the unit must be of the file's model line), the settings,
// the user zero and span when asked, for a 6150/6350 file the user
// linearisation table, "61" into run.StoredSettings, and "99".
//
// Once "91" went through, every way out ends with "99", also a failure or a
// cancel; a "99" that fails at the end of a complete run fails the transfer.
// After a complete run SettingsWritten is set; after 42 accepted table values
// UserCoefficientsWritten, with the table's file and how it was read, unless
// the run was cancelled: a cancelled transfer marks nothing as written.
// Every run leaves one audit row (model/audit_trail.h) in run.Audit.
model::OperationOutcome TransferFile(DeviceLink& link, RunState& run,
                                     const FileTransferRequest& request,
                                     ui::OperationProgress& progress);

}  // namespace norvane::tools
