#pragma once
// The coefficient download of the unit's model line, as one operation over
// the link: the 6150/6350 user linearisation table from a coefficient text
// file (whatever its extension), or the 6123/6323 conversion coefficients
// with the 0 % and 100 % points of run.StoredSettings. DOWNLOAD of the
// configuration windows and the command line's coef both run it.

#include <string>
#include <string_view>

#include "model/production_steps.h"
#include "model/run_state.h"
#include "ui/progress.h"

namespace norvane {
class DeviceLink;
}

namespace norvane::model {

// True for the families with a coefficient download ("50" and "23").
bool HasCoefficientDownload(std::string_view family);

struct CoefficientDownloadResult {
  OperationOutcome outcome;  // failure texts as the windows show them
  int steps = 0;             // the operation's steps; 0 when refused before it began
};

// Reads and checks the file for the family of run.StoredSettings, then
// writes it with a progress of its own (kLinearisationTableOperation, 42
// steps, or kConversionDownloadOperation, 61). Refused before anything is
// sent: a file that does not open (kResultFileNotOpened, "FAILED IN OPENING
// FILE"), a conversion file of another model (kResultOtherModelFile,
// "INCORRECT CONDITIONER TYPE NO.") or without its section
// (kResultNoCoefficientSection). After the whole table was accepted the run
// state marks it written with its file. One audit row for every download
// that began. A family without a coefficient download is refused as well
// (kResultOtherFamily, "INCORRECT CONDITIONER TYPE NO."). The progress has
// ended when it returns, so the caller's message comes after it.
CoefficientDownloadResult DownloadCoefficientFile(DeviceLink& link, RunState& run,
                                                  const std::string& path,
                                                  ui::ProgressSink& progress);

}  // namespace norvane::model
