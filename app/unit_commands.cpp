#include "app/unit_commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "app/action_port.h"
#include "app/exit_status.h"
#include "coef/coefficient_text_file.h"
#include "coef/conversion_coefficient_file.h"
#include "coef/conversion_download.h"
#include "coef/linearisation_keys.h"
#include "coef/linearisation_table.h"
#include "link/commands.h"
#include "link/device_link.h"
#include "link/message_table.h"
#include "link/result_codes.h"
#include "model/audit_trail.h"
#include "model/coefficient_download.h"
#include "model/config_file.h"
#include "model/production_steps.h"
#include "tools/configuration_report.h"
#include "tools/event_log_report.h"
#include "tools/file_transfer.h"
#include "tools/unit_configuration_file.h"

namespace norvane::app {

namespace {

// A message box's text, kept in the order the messages came, with the
// reason beside it when there is one.
void Say(DeviceLink& link, const std::string& text, const std::string& reason = {}) {
  link.Notifier().ShowMessageWithReason(text, reason, ui::MessageButtons::Ok,
                                        ui::MessageIcon::Warning);
}

UnitResult& Fail(UnitResult& result, int status, std::string error) {
  result.status = status;
  result.error = std::move(error);
  return result;
}

// Why `path` cannot be read, or nothing when it can.
std::optional<std::string> UnreadableFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return path + ": " + std::strerror(errno);
  if (S_ISDIR(info.st_mode)) return path + ": is a folder, not a file";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return path + ": " + std::strerror(errno);
  ::close(fd);
  return std::nullopt;
}

// The exit status for how an operation or a step ended.
int StatusOf(int result) {
  switch (result) {
    case kResultOk:
      return kExitDone;
    case model::kResultOtherFamily:
    case kResultOtherModelFile:
      return kExitOtherModel;
    case model::kResultFileNotOpened:
    case model::kResultFileNotWritten:
    case model::kResultInvalidCode:
    case kResultNoCoefficientSection:
      return kExitFileProblem;
    case kResultCancelled:
      return kExitInterrupted;
    default:
      return kExitUnitFailed;
  }
}

// Takes an operation's outcome into the result: its message, where it ended.
void TakeOutcome(DeviceLink& link, UnitResult& result, const std::string& operation,
                 const model::OperationOutcome& outcome, int steps) {
  if (const std::optional<std::string> text = model::OutcomeText(outcome, steps)) {
    Say(link, *text, outcome.reason);
  }
  result.status = StatusOf(outcome.result);
  if (steps > 0) {
    result.operation = operation;
    result.step = outcome.step;
    result.steps = steps;
  }
  if (outcome.Ok()) return;
  if (outcome.result == kResultCancelled) {
    result.error = operation + " cancelled before step " + std::to_string(outcome.step) + " of " +
                   std::to_string(steps) + "; the steps before it stay written";
  } else if (outcome.step > 0) {
    result.error = operation + " failed at step " + std::to_string(outcome.step) + " of " +
                   std::to_string(steps);
  } else {
    result.error = operation + " refused before anything was sent";
  }
}

// The port of one command; PortName names it for the audit rows and the
// reopening rule.
class CommandPort {
 public:
  CommandPort(DeviceLink& link, const std::string& name, UnitResult& result) : port_(link, name) {
    if (port_.IsOpen()) {
      link.PortName = name;
    } else {
      Fail(result, kExitPortProblem, WithoutPortName(port_.FailureReason(), name));
    }
  }
  bool IsOpen() const { return port_.IsOpen(); }

 private:
  ActionPort port_;
};

// Programming mode from "91" to "99", with the unit's record read by "61"
// at its start, as START reads it. "99" goes out on every way out once "91"
// went through.
class ProgrammingMode {
 public:
  ProgrammingMode(DeviceLink& link, UnitResult& result) : link_(link), result_(result) {}
  ~ProgrammingMode() {
    if (programming_) EndProgramming(link_);
  }
  ProgrammingMode(const ProgrammingMode&) = delete;
  ProgrammingMode& operator=(const ProgrammingMode&) = delete;

  // "91" and "61" with the opening exchanges' reopening rule; the record into
  // `record` and the result.
  bool Begin(SettingsRecord& record) {
    link_.CurrentModelNumber = kReopeningModelNumber;
    const int started = StartProgramming(link_);
    if (started != kResultOk) {
      link_.CurrentModelNumber = 0;
      Say(link_, MessageText(kMsgIrregularResponse), link_.LastFailureReason());
      Fail(result_, kExitUnitFailed, "the unit did not enter programming mode (\"91\")");
      return false;
    }
    programming_ = true;
    if (StoppedByUser()) return false;
    const int read = RequestSettings(link_);
    link_.CurrentModelNumber = 0;
    if (read != kResultOk) {
      Fail(result_, kExitUnitFailed, "the unit's settings could not be read (\"61\")");
      return false;
    }
    ParseSettings(link_.LastAnswer, record);
    result_.record = record;
    return !StoppedByUser();
  }

  // A Ctrl-C seen between two exchanges: nothing more but the end.
  bool StoppedByUser() {
    if (!CommandPlatform::Interrupted()) return false;
    Fail(result_, kExitInterrupted, "stopped by the user; programming mode ended");
    return true;
  }

  // "99"; a unit that does not end programming mode fails the command.
  bool End() {
    programming_ = false;
    if (EndProgramming(link_) == kResultOk) return true;
    if (result_.Ok())
      Fail(result_, kExitUnitFailed, "the unit did not end programming mode (\"99\")");
    return false;
  }

 private:
  DeviceLink& link_;
  UnitResult& result_;
  bool programming_ = false;
};

// A window's text with its "\r\n" line ends, as a terminal prints it.
std::string UnixLines(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

// The audit file of a command that writes. It is checked before the unit is
// touched, since a line must never program units it keeps no record of; a
// row that still cannot be written is kept here and fails the command
// (the unit took the file, but nothing records it).
class CommandAudit final : public AuditTrail {
 public:
  explicit CommandAudit(std::string path) : file_(std::move(path)) {}
  bool Prepare(const ProgramOptions& options, RunState& run, UnitResult& result) {
    if (!options.audit) return true;
    std::string error;
    if (!file_.Prepare(error)) {
      Fail(result, kExitFileProblem, "audit file " + file_.Path() + ": " + error);
      return false;
    }
    run.Audit = this;
    return true;
  }
  bool Record(const AuditRow& row, std::string&) override {
    if (!file_.Record(row, failure_)) failed_ = true;
    return true;  // told by the command's result, not on standard error
  }
  // After the operation: a row that could not be written makes it status 5.
  void Check(UnitResult& result) const {
    if (!failed_) return;
    result.status = std::max(result.status, kExitFileProblem);
    const std::string error = "no audit row in " + file_.Path() + ": " + failure_;
    result.error = result.error.empty() ? error : result.error + "; " + error;
  }

 private:
  AuditFile file_;
  bool failed_ = false;
  std::string failure_;
};

std::string AuditPathOf(const ProgramOptions& options) {
  return options.auditFile.empty() ? DefaultAuditPath() : options.auditFile;
}

// --- The commands ------------------------------------------------------------

struct Unit {
  const ProgramOptions& options;
  const std::string& port;
  CommandPlatform& platform;
  DeviceLink& link;
  UnitResult& result;
};

void Identify(Unit& unit) {
  CommandPort port(unit.link, unit.port, unit.result);
  if (!port.IsOpen()) return;
  ProgrammingMode mode(unit.link, unit.result);
  SettingsRecord record;
  if (!mode.Begin(record)) return;
  mode.End();
}

// The configuration into a new file: written under a temporary name beside
// it and renamed over it, so nothing of an older file with that name (an
// old table, keys of another model) stays in it.
model::OperationOutcome SaveFreshFile(DeviceLink& link, const SettingsRecord& record,
                                      const std::string& path) {
  const std::filesystem::path target(path);
  const std::filesystem::path temporary =
      target.parent_path() / ("." + target.filename().string() + "." + std::to_string(::getpid()) +
                              target.extension().string());
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
  model::OperationOutcome saved =
      tools::SaveUnitConfiguration(link, record.ModelNumber(), record, temporary.string());
  if (saved.Ok() && ::rename(temporary.c_str(), path.c_str()) != 0) {
    saved = model::OperationOutcome{};
    saved.result = model::kResultFileNotWritten;
    saved.failure = kTextFileSaveFailed;
  }
  std::filesystem::remove(temporary, ignored);
  return saved;
}

void Read(Unit& unit) {
  CommandPort port(unit.link, unit.port, unit.result);
  if (!port.IsOpen()) return;
  ProgrammingMode mode(unit.link, unit.result);
  SettingsRecord record;
  if (!mode.Begin(record)) return;
  const std::string& pattern = unit.options.command.outputFile;
  if (pattern.empty()) {
    unit.result.settings =
        ConfigurationFileKeys(tools::FileSettingsOf(record.ModelNumber(), record));
  } else {
    unit.result.file = OutputFileFor(pattern, unit.port, record.serialNumber);
    if (unit.result.file.empty()) {
      Fail(unit.result, kExitFileProblem, "the unit has no serial number to name its file by");
      mode.End();
      return;
    }
    const model::OperationOutcome saved = SaveFreshFile(unit.link, record, unit.result.file);
    if (!saved.Ok()) {
      Say(unit.link, saved.failure, saved.reason);
      Fail(unit.result, StatusOf(saved.result),
           saved.result == model::kResultFileNotWritten
               ? unit.result.file + " could not be written"
               : "the user linearisation table could not be read (\"63\")");
    }
  }
  mode.End();
}

void Report(Unit& unit) {
  CommandPort port(unit.link, unit.port, unit.result);
  if (!port.IsOpen()) return;
  ProgrammingMode mode(unit.link, unit.result);
  SettingsRecord record;
  if (!mode.Begin(record)) return;
  const tools::ReportReading reading =
      tools::ReadConfigurationReport(unit.link, tools::ReportModelOf(record.FamilyCode()));
  if (reading.result != kResultOk) {
    Say(unit.link, kTextTestFailed);
    Fail(unit.result, kExitUnitFailed, "the configuration could not be read");
  } else {
    unit.result.text = UnixLines(reading.text);
  }
  mode.End();
}

void Log(Unit& unit) {
  CommandPort port(unit.link, unit.port, unit.result);
  if (!port.IsOpen()) return;
  ProgrammingMode mode(unit.link, unit.result);
  SettingsRecord record;
  if (!mode.Begin(record)) return;
  if (RequestModelInfo(unit.link) != kResultOk) {
    Say(unit.link, kTextTestFailed);
    Fail(unit.result, kExitUnitFailed, "the event log could not be read (\"62\")");
  } else {
    unit.result.text = UnixLines(tools::FormatEventLog(unit.link.LastAnswer));
  }
  mode.End();
}

// A table file is read leniently (a short file gives empty values); what goes
// into a unit without a person looking at it first must be 42 numbers.
bool CheckTable(const std::string& path, const std::optional<LinearisationTable>& table,
                UnitResult& result) {
  if (!table) {
    Fail(result, kExitFileProblem, path + ": the user linearisation table cannot be read");
    return false;
  }
  if (const std::optional<std::size_t> bad = FirstValueNotANumber(*table)) {
    Fail(result, kExitFileProblem,
         path + ": value " + std::to_string(*bad + 1) + " of the user linearisation table (\"" +
             (*table)[*bad] + "\") is not a number");
    return false;
  }
  return true;
}

// coef: the file must suit the unit's line before anything is sent. A
// conversion file goes to the 6123 line only (the download checks its
// model); the 6150 line takes a coefficient text file of 42 numbers.
bool CheckCoefficientFile(const std::string& path, const SettingsRecord& unit, UnitResult& result) {
  if (!model::HasCoefficientDownload(unit.FamilyCode())) {
    Fail(result, kExitOtherModel,
         "a " + unit.model + " takes no coefficient file (the 6150/6350 and 6123/6323 lines do)");
    return false;
  }
  if (unit.FamilyCode() != kUserTableFamily) return true;
  if (ReadConversionCoefficientFile(path).check != ConversionFileCheck::kOtherModel) {
    Fail(result, kExitOtherModel,
         path + " is a conversion coefficient file, for the 6123/6323 line; nothing was written");
    return false;
  }
  return CheckTable(path, ReadCoefficientTextFile(path), result);
}

// The checks of a file for write, before the port opens: it reads, holds a
// configuration whose codes are all valid, and its table reads.
bool CheckWriteFiles(Unit& unit, tools::FileTransferRequest& request) {
  const CommandOptions& c = unit.options.command;
  UnitResult& result = unit.result;
  if (const auto problem = UnreadableFile(c.file)) {
    Fail(result, kExitFileProblem, *problem);
    return false;
  }
  request.path = c.file;
  request.settings = ReadConfigurationFile(c.file);
  request.sendUserTrim = c.userTrim;
  request.coefficientFile = c.coefficientFile;
  if (request.settings.module.empty()) {
    Fail(result, kExitFileProblem,
         c.file + ": no configuration in it (no key module in [set632x])");
    return false;
  }
  if (const auto invalid = model::InvalidSettingText(model::SettingsOfFile(request.settings))) {
    Fail(result, kExitFileProblem, c.file + ": a code that is none of its table: " + *invalid);
    return false;
  }
  const bool userTable = model::HasUserTable(request.settings.module);
  const bool setValueFile = IsSetValueFile(c.file);
  if (!c.coefficientFile.empty() && (!userTable || setValueFile)) {
    Fail(result, kExitCommandLine,
         userTable ? "--coef: " + c.file + " brings its own table"
                   : "--coef: a " + request.settings.module + " has no user linearisation table");
    return false;
  }
  if (!userTable) return true;
  std::optional<std::pair<std::string, CoefficientFileLayout>> table;
  if (setValueFile) table.emplace(c.file, CoefficientFileLayout::kSetValueKeys);
  if (!c.coefficientFile.empty())
    table.emplace(c.coefficientFile, CoefficientFileLayout::kTextFile);
  if (table)
    return CheckTable(table->first, model::ReadTableFile(table->first, table->second), result);
  return true;
}

void Write(Unit& unit) {
  UnitResult& result = unit.result;
  result.file = unit.options.command.file;
  tools::FileTransferRequest request;
  if (!CheckWriteFiles(unit, request)) return;
  RunState run;
  CommandAudit audit(AuditPathOf(unit.options));
  if (!audit.Prepare(unit.options, run, result)) return;

  CommandPort port(unit.link, unit.port, result);
  if (!port.IsOpen()) return;
  const int steps = tools::FileTransferSteps(request);
  ui::OperationProgress progress(unit.platform, tools::kFileTransferOperation, steps);
  const model::OperationOutcome outcome = tools::TransferFile(unit.link, run, request, progress);
  progress.End();
  TakeOutcome(unit.link, result, tools::kFileTransferOperation, outcome, steps);
  // The transfer reads the record back at its end ("61").
  if (!run.StoredSettings.model.empty()) result.record = run.StoredSettings;
  if (outcome.result == model::kResultOtherFamily) {
    result.error = "the unit is not of the model line of " + request.path + " (module " +
                   request.settings.module + "); nothing was written";
  }
  audit.Check(result);
}

void Coef(Unit& unit) {
  UnitResult& result = unit.result;
  const std::string& path = unit.options.command.file;
  result.file = path;
  if (const auto problem = UnreadableFile(path)) {
    Fail(result, kExitFileProblem, *problem);
    return;
  }
  RunState run;
  CommandAudit audit(AuditPathOf(unit.options));
  if (!audit.Prepare(unit.options, run, result)) return;

  CommandPort port(unit.link, unit.port, result);
  if (!port.IsOpen()) return;
  ProgrammingMode mode(unit.link, result);
  if (!mode.Begin(run.StoredSettings)) return;
  if (!CheckCoefficientFile(path, run.StoredSettings, result)) {
    mode.End();
    return;
  }
  const model::CoefficientDownloadResult download =
      model::DownloadCoefficientFile(unit.link, run, path, unit.platform);
  const std::string operation = run.StoredSettings.FamilyCode() == kUserTableFamily
                                    ? kLinearisationTableOperation
                                    : kConversionDownloadOperation;
  TakeOutcome(unit.link, result, operation, download.outcome, download.steps);
  if (download.outcome.result == kResultOtherModelFile) {
    result.error = path + " is not a coefficient file for a " + run.StoredSettings.ModelNumber() +
                   "; nothing was written";
  }
  mode.End();
  audit.Check(result);
}

void Send(Unit& unit) {
  CommandPort port(unit.link, unit.port, unit.result);
  if (!port.IsOpen()) return;
  const int sent = unit.link.SendCommand(unit.options.command.text);
  if (sent != kResultOk) {
    std::string error = "\"" + unit.options.command.text + "\" failed";
    // A refusal leaves the unit's answer (echo and status): worth seeing here.
    if (sent == kResultRefused) error += "; the unit answered \"" + unit.link.LastAnswer + "\"";
    Fail(unit.result, kExitUnitFailed, error);
    return;
  }
  unit.result.text = unit.link.LastAnswer;
}

}  // namespace

UnitResult RunUnitCommand(const ProgramOptions& options, const std::string& port,
                          CommandPlatform& platform) {
  UnitResult result;
  result.command = options.command.name;
  result.port = port;
  DeviceLink link(platform);
  Unit unit{options, port, platform, link, result};
  switch (options.command.command) {
    case Command::kIdentify:
      Identify(unit);
      break;
    case Command::kRead:
      Read(unit);
      break;
    case Command::kReport:
      Report(unit);
      break;
    case Command::kLog:
      Log(unit);
      break;
    case Command::kWrite:
      Write(unit);
      break;
    case Command::kCoef:
      Coef(unit);
      break;
    case Command::kSend:
      Send(unit);
      break;
    default:
      Fail(result, kExitCommandLine, "not a command for a unit");
      break;
  }
  result.messages = platform.Messages();
  result.reasons = platform.Reasons();
  return result;
}

namespace {

// A unit's serial number or a port's name as part of a file name: anything
// but letters, digits, '.', '_' and '-' becomes '_', so a unit cannot name a
// file in another folder; "." and ".." name no file.
std::string FileNamePart(const std::string& text) {
  std::string part;
  for (char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '_' || c == '-';
    part += plain ? c : '_';
  }
  if (part == "." || part == "..") part = std::string(part.size(), '_');
  return part;
}

}  // namespace

std::string OutputFileFor(const std::string& pattern, const std::string& port,
                          const std::string& serial) {
  const std::size_t slash = port.find_last_of('/');
  const std::string portPart =
      FileNamePart(slash == std::string::npos ? port : port.substr(slash + 1));
  const std::string serialPart = FileNamePart(serial);
  if (serialPart.empty() && pattern.find("{serial}") != std::string::npos) return {};
  std::string name = pattern;
  for (const auto& [key, value] :
       {std::pair<std::string, std::string>{"{serial}", serialPart}, {"{port}", portPart}}) {
    for (std::size_t at = name.find(key); at != std::string::npos; at = name.find(key, at)) {
      name.replace(at, key.size(), value);
      at += value.size();
    }
  }
  return name;
}

}  // namespace norvane::app
