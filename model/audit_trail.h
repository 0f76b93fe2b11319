#pragma once
// The audit record of writes to units: one CSV row for every operation that
// writes into a conditioner (CONFIG, the coefficient downloads, the file
// transfer, PREVIOUS, and the command line's write and coef), whatever its
// outcome. A production line keeps it to know which unit got what, from
// which file, when and where.
//
// Columns: time (UTC, ISO 8601), host, port, model, serial, operation, file,
// sha256, result, step. `file` and `sha256` list several files joined by
// " + " (a .rzd with its coefficient text file).

#include <memory>
#include <string>
#include <vector>

#include "model/production_steps.h"

namespace norvane {

struct RunState;

struct AuditRow {
  std::string port;                // the name the program opened ("COM1", "/dev/ttyUSB0")
  std::string model;               // model number and suffix, "6150-A01"
  std::string serial;              // from the unit's record, read back where the flow reads it
  std::string operation;           // "CONFIG", "FILE TRANSFER", "USER LINEARISATION TABLE" ...
  std::vector<std::string> files;  // the source files; none for CONFIG
  std::string result;              // "ok", "failed", "cancelled"
  std::string step;  // where it failed or was cancelled: "5 of 52 ERR(cmdTcType)"; empty when ok
  // The SHA-256 of each of `files`, in order, taken when the row is recorded
  // (RecordAudit and AuditFile fill what is missing); empty for a file that
  // could not be read.
  std::vector<std::string> sha256;
};

// Where rows go. The desktop and the command line hold an AuditFile; tests
// may hold a recording one.
class AuditTrail {
 public:
  virtual ~AuditTrail() = default;
  // Appends one row; false (with the reason in `error`) when it could not be
  // written. Never throws.
  virtual bool Record(const AuditRow& row, std::string& error) = 0;
};

// A CSV file appended to, one whole row per write() with O_APPEND, so rows
// of parallel processes never interleave. The header row comes with the file
// when it is first made (made whole under a temporary name and linked into
// place, so no row can come before it). Its folder is made when missing.
class AuditFile final : public AuditTrail {
 public:
  explicit AuditFile(std::string path);
  const std::string& Path() const { return path_; }
  // Makes the folder and the file (with its header) if they are missing and
  // checks that rows can be appended; false with the reason. A command-line
  // run checks this before it writes to any unit.
  bool Prepare(std::string& error);
  bool Record(const AuditRow& row, std::string& error) override;

 private:
  std::string path_;
};

// $XDG_STATE_HOME/norvane/audit.csv (an absolute XDG_STATE_HOME only), or
// $HOME/.local/state/norvane/audit.csv; empty when HOME is not set either
// (an AuditFile on it fails with the reason).
std::string DefaultAuditPath();

// One CSV line (with its "\n") of the columns above; fields with a comma, a
// quote or a line break are quoted, quotes doubled. `time` and `host` as given.
std::string AuditCsvLine(const std::string& time, const std::string& host, const AuditRow& row);
std::string AuditCsvHeader();

// The row's result and step for how an operation of `steps` steps ended.
void SetAuditOutcome(AuditRow& row, const model::OperationOutcome& outcome, int steps);

// Records `row` into run.Audit when there is one; a row that cannot be
// written is reported on standard error ("norvane: audit: ..."), never to the
// unit's operation.
void RecordAudit(const RunState& run, const AuditRow& row);

// The SHA-256 of a file's bytes as 64 lower-case hex digits; empty when it
// cannot be read.
std::string FileSha256(const std::string& path);

// Takes the hash of each file of the row that has none yet, and names every
// file by its absolute path.
void HashAuditFiles(AuditRow& row);

}  // namespace norvane
