#pragma once
// The simulated conditioner: pure logic, no I/O. Bytes from the line go in,
// the answers to send come out. It keeps the settings record, the conversion
// coefficient set or the user linearisation table, the event log and the
// programming mode, answers every command of the command set, and refuses what
// a unit cannot accept with a status other than "00" (see sim/status.h).

#include <chrono>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sim/coefficients.h"
#include "sim/event_log.h"
#include "sim/faults.h"
#include "sim/frame_reader.h"
#include "sim/model_line.h"

namespace norvane::sim {

struct ConditionerConfig {
  std::string modelNumber = "6121";     // one of kModelNumbers
  std::string suffix = "-A01";          // 4 characters
  std::string hardwareVersion = "110";  // 3 characters: parts of 1 and 2
  std::string softwareVersion = "205";  // 3 characters: parts of 1 and 2
  std::string serialNumber = "124001";  // 6 characters
  char fixedOutput = '\0';              // '0' fixed voltage, '4' fixed 4-20 mA; '\0' selectable
  bool refuseFirstAccessCode = false;
  std::chrono::milliseconds longCommandTime{1000};  // "29", "32", "35", "59"
};

// Why a configuration cannot make a conditioner; empty when it can.
std::string ConfigProblem(const ConditionerConfig& config);

// The fields of the settings record, by their position in the answer to "61".
enum class RecordField {
  kModel,                // 4, 8: model number and suffix
  kHardwareVersion,      // 12, 3
  kSoftwareVersion,      // 15, 3
  kSerialNumber,         // 18, 6
  kSensorType,           // 24, 1
  kInputRange,           // 25, 1
  kOutputRange,          // 26, 1
  kZeroPoint,            // 27, 8
  kSpanPoint,            // 35, 8
  kBurnout,              // 43, 1
  kBurnoutTime,          // 44, 2
  kPauseOutput,          // 46, 1
  kPauseTime,            // 47, 2
  kAdjustedOutputRange,  // 49, 1
  kUserZero,             // 50, 5
  kUserSpan,             // 55, 5
  kDaZero,               // 60, 5
  kDaSpan,               // 65, 5
  kColdJunctionOffset,   // 70, 6
};

struct FieldSpan {
  int position;  // in the answer body (echo and status are positions 0..3)
  int length;
};
FieldSpan SpanOf(RecordField field);

// One line taken from the stream and what the conditioner does about it.
struct Reply {
  std::string received;                // the line as received, without its carriage return
  std::string answer;                  // the bytes to send; empty when nothing answers
  std::chrono::milliseconds delay{0};  // wait before the first byte
  std::string note;  // anything beyond the ordinary (faults, stray bytes), for logs
  // A hang-up fault pulled the line at this frame: nothing answers, the frame is not carried
  // out, and whoever runs the line closes it.
  bool hangUp = false;
};

class Conditioner {
 public:
  static constexpr std::string_view kFirstAccessCode = "58205820582058205820";
  static constexpr std::string_view kSecondAccessCode = "733107550793350XNZLB";
  static constexpr int kRecordLength = 76;  // answer body of "61"

  // Throws std::invalid_argument when ConfigProblem(config) is not empty.
  explicit Conditioner(const ConditionerConfig& config = {});

  // Takes bytes from the line; returns one reply per line they complete. A reply that hangs
  // up is the last: the bytes after it went with the line and are dropped.
  std::vector<Reply> Receive(std::string_view bytes);
  // One line without its carriage return, as the stream would deliver it.
  Reply HandleLine(std::string_view line, bool overflowed = false);

  // A unit of another model is connected: factory state of its line, a fresh
  // log, programming mode off. Identity (suffix, versions, serial) stays.
  void SetModel(std::string_view modelNumber);
  const ModelLine& Line() const { return *line_; }
  const ConditionerConfig& Config() const { return config_; }

  bool Programming() const { return programming_; }
  DeviceState State() const;

  // The answer body of "61" (echo "61", status "00", 72 characters of fields).
  std::string SettingsAnswer() const;
  std::string Field(RecordField field) const;
  // Overwrites one field with text of exactly its width (any characters, so a
  // test can make the unit report codes it would never accept).
  bool SetField(RecordField field, std::string_view text);
  // Makes the output a fixed voltage ('0') or fixed 4-20 mA ('4') output, or
  // selectable again ('\0', output range "1"). Factory configuration follows.
  void SetFixedOutput(char code);
  void SetRefuseFirstAccessCode(bool refuse) { config_.refuseFirstAccessCode = refuse; }
  void SetLongCommandTime(std::chrono::milliseconds time) { config_.longCommandTime = time; }

  ConversionSet& Conversion() { return conversion_; }
  const ConversionSet& Conversion() const { return conversion_; }
  UserTable& Table() { return table_; }
  const UserTable& Table() const { return table_; }
  EventLog& Log() { return log_; }
  const EventLog& Log() const { return log_; }
  FaultPlan& Faults() { return faults_; }
  const FrameReader& Reader() const { return reader_; }

  // An error the unit detects: logged as occurred, the unit's state is "error"
  // until every raised source has recovered.
  void RaiseError(ErrorSource source);
  void RecoverError(ErrorSource source);

 private:
  struct Outcome {
    std::string_view status;
    std::string data;
  };
  using Handler = Outcome (Conditioner::*)(std::string_view parameters);
  struct Command {
    std::string_view code;
    Handler handler;
    bool changesUnit;  // refused outside programming mode
    bool longRunning;
  };
  static const std::vector<Command>& Commands();

  Reply Execute(std::string_view frame, const FaultHits& hits);
  std::string Answer(std::string_view code, std::string_view status, std::string_view data) const;
  void ResetToFactory();
  void Put(RecordField field, std::string_view text);

  Outcome CodeField(RecordField field, std::string_view parameters, std::string_view accepted);
  Outcome SensorType(std::string_view p);
  Outcome InputRange(std::string_view p);
  Outcome ZeroPoint(std::string_view p);
  Outcome SpanPoint(std::string_view p);
  Outcome Burnout(std::string_view p);
  Outcome BurnoutTime(std::string_view p);
  Outcome PauseOutput(std::string_view p);
  Outcome PauseTime(std::string_view p);
  Outcome UserZero(std::string_view p);
  Outcome UserSpan(std::string_view p);
  Outcome Adjustment(std::string_view p);
  Outcome OutputRange(std::string_view p);
  Outcome WriteCoefficient(std::string_view p);
  Outcome ReturnToDefault(std::string_view p);
  Outcome DaZero(std::string_view p);
  Outcome DaSpan(std::string_view p);
  Outcome ColdJunctionOffset(std::string_view p);
  Outcome SerialNumber(std::string_view p);
  Outcome SaveFactory(std::string_view p);
  Outcome Model(std::string_view p);
  Outcome Settings(std::string_view p);
  Outcome ModelInfo(std::string_view p);
  Outcome CoefficientInfo(std::string_view p);
  Outcome StartProgramming(std::string_view p);
  Outcome EndProgramming(std::string_view p);

  ConditionerConfig config_;
  const ModelLine* line_ = nullptr;
  std::string record_;   // answer positions 4..75
  std::string factory_;  // what "29" returns to
  ConversionSet conversion_;
  UserTable table_;
  EventLog log_;
  FaultPlan faults_;
  FrameReader reader_;
  bool programming_ = false;
  std::set<ErrorSource> errors_;
};

}  // namespace norvane::sim
