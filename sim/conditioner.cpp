/*
 * Implements the simulated conditioner's command handling on top of a fixed-width settings record.
 * Receive feeds bytes to the FrameReader, and each completed line goes to HandleLine. HandleLine
 * finds the checked frame, asks the FaultPlan, and passes the frame to Execute. Execute looks the
 * code up in the Commands table, gates it on programming mode, calls a member handler, and wraps
 * its Outcome with Answer. Handlers read and write record_ through Field and Put, which locate
 * fields by kSpans. ResetToFactory builds the record from the configuration and model line;
 * factory_ is the snapshot that "29" restores and "59" replaces.
 */
#include "sim/conditioner.h"

#include <array>
#include <cstdio>
#include <stdexcept>

#include "link/crc16.h"
#include "sim/parameter_text.h"
#include "sim/status.h"

namespace norvane::sim {

namespace {

// record_ holds answer positions 4 to 75, so a field's index in record_ is its position minus 4:
// the sensor type at position 24 is record_[20].
constexpr int kFieldBase = 4;          // record fields start after echo and status
// Positions before 24 (model, versions, serial) are identity and survive "29".
constexpr int kFactoryPartStart = 24;  // sensor type: the first setting "29" restores

// Indexed by the RecordField value, so the order here must follow the enum. Each position is the
// previous one plus its length, and the last field ends at 76, kRecordLength.
constexpr std::array<FieldSpan, 19> kSpans{{
    {4, 8},  {12, 3}, {15, 3}, {18, 6}, {24, 1}, {25, 1}, {26, 1}, {27, 8}, {35, 8}, {43, 1},
    {44, 2}, {46, 1}, {47, 2}, {49, 1}, {50, 5}, {55, 5}, {60, 5}, {65, 5}, {70, 6},
}};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool StartsWithCode(std::string_view text) {
  return text.size() >= 2 && IsDigit(text[0]) && IsDigit(text[1]);
}

// Code, parameters, then the CRC of both as four upper-case hexadecimal digits.
bool IsValidFrame(std::string_view text) {
  // Six is the least a frame can be: a two-digit code and four CRC characters. The CRC covers code
  // and parameters, and the match is exact text.
  if (text.size() < 6 || !StartsWithCode(text)) return false;
  std::string_view body = text.substr(0, text.size() - 4);
  return norvane::Crc16Text(body) == text.substr(text.size() - 4);
}

std::string Format(const char* format, long value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

std::string_view StatusOf(ParameterCheck check) {
  switch (check) {
    case ParameterCheck::kOk:
      return kStatusAccepted;
    case ParameterCheck::kMalformed:
      return kStatusMalformed;
    case ParameterCheck::kOutOfRange:
      break;
  }
  // kOutOfRange, and any value the switch does not list, ends in the out-of-range status.
  return kStatusOutOfRange;
}

}  // namespace

FieldSpan SpanOf(RecordField field) {
  // at() throws std::out_of_range for a value past the 19 spans instead of reading outside the
  // table.
  return kSpans.at(static_cast<std::size_t>(field));
}

// Checks run in this order and the first failure is the message. All widths are exact because
// ResetToFactory packs these strings into fixed columns.
std::string ConfigProblem(const ConditionerConfig& config) {
  if (!IsKnownModel(config.modelNumber)) {
    return "unknown model number \"" + config.modelNumber + "\"";
  }
  if (config.suffix.size() != 4) return "the model suffix must have 4 characters";
  if (config.hardwareVersion.size() != 3) return "the hardware version must have 3 characters";
  if (config.softwareVersion.size() != 3) return "the software version must have 3 characters";
  if (config.serialNumber.size() != 6) return "the serial number must have 6 characters";
  if (config.fixedOutput != '\0' && config.fixedOutput != '0' && config.fixedOutput != '4') {
    return "a fixed output is \"0\" (voltage) or \"4\" (4-20 mA)";
  }
  if (config.longCommandTime.count() < 0) return "the long command time cannot be negative";
  return {};
}

const std::vector<Conditioner::Command>& Conditioner::Commands() {
  // Built once on first call. changesUnit gates a command on programming mode; longRunning adds
  // longCommandTime before the answer. Three codes share Adjustment, which changes nothing.
  static const std::vector<Command> commands{
      {"01", &Conditioner::SensorType, true, false},
      {"02", &Conditioner::InputRange, true, false},
      {"03", &Conditioner::ZeroPoint, true, false},
      {"04", &Conditioner::SpanPoint, true, false},
      {"05", &Conditioner::Burnout, true, false},
      {"06", &Conditioner::BurnoutTime, true, false},
      {"07", &Conditioner::PauseOutput, true, false},
      {"08", &Conditioner::PauseTime, true, false},
      {"10", &Conditioner::UserZero, true, false},
      {"11", &Conditioner::UserSpan, true, false},
      {"12", &Conditioner::Adjustment, true, false},
      {"13", &Conditioner::OutputRange, true, false},
      {"20", &Conditioner::WriteCoefficient, true, false},
      {"29", &Conditioner::ReturnToDefault, true, true},
      {"30", &Conditioner::DaZero, true, false},
      {"31", &Conditioner::DaSpan, true, false},
      {"32", &Conditioner::Adjustment, true, true},
      {"33", &Conditioner::ColdJunctionOffset, true, false},
      {"35", &Conditioner::Adjustment, true, true},
      {"41", &Conditioner::SerialNumber, true, false},
      {"59", &Conditioner::SaveFactory, true, true},
      {"60", &Conditioner::Model, false, false},
      {"61", &Conditioner::Settings, false, false},
      {"62", &Conditioner::ModelInfo, false, false},
      {"63", &Conditioner::CoefficientInfo, false, false},
      {"91", &Conditioner::StartProgramming, false, false},
      {"99", &Conditioner::EndProgramming, false, false},
  };
  return commands;
}

// Validates before anything uses config_, so FindModelLine only sees a known model. conversion_
// starts from a placeholder that ResetToFactory replaces.
Conditioner::Conditioner(const ConditionerConfig& config) : config_(config), conversion_("00") {
  std::string problem = ConfigProblem(config);
  if (!problem.empty()) throw std::invalid_argument(problem);
  line_ = FindModelLine(config_.modelNumber);
  ResetToFactory();
  log_.AddEvent(DeviceState::kInit);
}

void Conditioner::ResetToFactory() {
  char output = config_.fixedOutput != '\0' ? config_.fixedOutput : '1';
  char buffer[96];
  // Builds the 72 characters of record_ in field order; each %-N.Ns pads or cuts a string to its
  // exact width. With a selectable output, the output range and adjusted output range are both
  // '1'. The other defaults are burnout time "05", pause output '0', pause time "02", user zero
  // and span "+0000", D/A zero and span "06554" and "58982", and cold junction offset "+00000".
  std::snprintf(
      buffer, sizeof buffer,
      "%-4.4s%-4.4s%-3.3s%-3.3s%-6.6s%c%c%c%+08d%+08d%c%02d%c%02d%c%+05d%+05d%05d%05d%+06d",
      config_.modelNumber.c_str(), config_.suffix.c_str(), config_.hardwareVersion.c_str(),
      config_.softwareVersion.c_str(), config_.serialNumber.c_str(), line_->defaultSensor,
      line_->defaultRange, output, line_->defaultZeroPoint, line_->defaultSpanPoint,
      line_->defaultBurnout, 5, '0', 2, output, 0, 0, 6554, 58982, 0);
  record_ = buffer;
  // factory_ starts equal to the fresh record. Errors and the log are left to the callers.
  factory_ = record_;
  conversion_ = ConversionSet(line_->familyCode);
  table_ = UserTable();
  programming_ = false;
}

void Conditioner::SetModel(std::string_view modelNumber) {
  // Nothing changes when the model is unknown. On success, errors are cleared without logging
  // recoveries, and the log restarts with a single init event.
  if (!IsKnownModel(modelNumber)) {
    throw std::invalid_argument("unknown model number \"" + std::string(modelNumber) + "\"");
  }
  config_.modelNumber = std::string(modelNumber);
  line_ = FindModelLine(modelNumber);
  ResetToFactory();
  errors_.clear();
  log_.Clear();
  log_.AddEvent(DeviceState::kInit);
}

DeviceState Conditioner::State() const {
  // Any raised error outranks programming mode; programming reports as pause.
  if (!errors_.empty()) return DeviceState::kError;
  return programming_ ? DeviceState::kPause : DeviceState::kRun;
}

std::string Conditioner::SettingsAnswer() const {
  return std::string("61") + std::string(kStatusAccepted) + record_;
}

std::string Conditioner::Field(RecordField field) const {
  FieldSpan span = SpanOf(field);
  return record_.substr(span.position - kFieldBase, span.length);
}

bool Conditioner::SetField(RecordField field, std::string_view text) {
  // Only the width is checked, so any characters can be stored.
  if (static_cast<int>(text.size()) != SpanOf(field).length) return false;
  Put(field, text);
  return true;
}

void Conditioner::Put(RecordField field, std::string_view text) {
  FieldSpan span = SpanOf(field);
  // There is no width check here: text of another length would change record_'s length and shift
  // every later field, so callers must pass exactly span.length characters.
  record_.replace(span.position - kFieldBase, span.length, text);
}

void Conditioner::SetFixedOutput(char code) {
  config_.fixedOutput = code;
  std::string output(1, code == '\0' ? '1' : code);
  // Both output fields change in record_ and in factory_, so a later "29" keeps the fixed output.
  // Example: '4' writes "4" to both; '\0' writes "1".
  for (RecordField field : {RecordField::kOutputRange, RecordField::kAdjustedOutputRange}) {
    Put(field, output);
    factory_.replace(SpanOf(field).position - kFieldBase, 1, output);
  }
}

void Conditioner::RaiseError(ErrorSource source) {
  // insert reports whether the source was new, so raising one twice logs it once.
  if (errors_.insert(source).second) log_.AddErrorOccurred(DeviceState::kError, source);
}

void Conditioner::RecoverError(ErrorSource source) {
  // State() is read after erase: recovering the last error logs run or pause, otherwise error.
  if (errors_.erase(source) > 0) log_.AddErrorRecovered(State(), source);
}

std::vector<Reply> Conditioner::Receive(std::string_view bytes) {
  std::vector<Reply> replies;
  for (const ReceivedLine& line : reader_.Feed(bytes)) {
    replies.push_back(HandleLine(line.text, line.overflowed));
    // After a hang-up the reader is replaced, which drops any partial line it held, and later
    // lines from these bytes get no reply.
    if (replies.back().hangUp) {
      reader_ = FrameReader{};
      break;
    }
  }
  return replies;
}

Reply Conditioner::HandleLine(std::string_view line, bool overflowed) {
  Reply reply;
  reply.received = std::string(line);
  // A dead line answers nothing and logs nothing, even for valid frames.
  if (faults_.LineDead()) {
    reply.note = "line dead";
    return reply;
  }
  if (line.empty()) {
    reply.note = "empty line ignored";
    return reply;
  }
  // The frame is the longest tail of the line that checks out; anything in
  // front of it is noise from the line and is dropped.
  std::size_t start = 0;
  while (start < line.size() && !IsValidFrame(line.substr(start))) ++start;
  // No tail checks out. A line that still starts with two digits is taken as a frame with a bad
  // CRC and refused; fault rules are not consulted on this path.
  if (start == line.size()) {
    if (overflowed) {
      reply.note = "more than 40 characters without a carriage return: discarded";
    } else if (StartsWithCode(line)) {
      std::string_view code = line.substr(0, 2);
      reply.answer = Answer(code, kStatusBadCrc, "");
      log_.AddCommand(State(), code, CommandResult::kError);
      reply.note = "CRC wrong: refused";
    } else {
      reply.note = "not a frame: ignored";
    }
    return reply;
  }
  // The frame drops the four CRC characters. Example: a valid frame after three noise characters
  // gives start 3 and the note "3 stray characters before the frame dropped".
  std::string_view frame = line.substr(start, line.size() - start - 4);
  // Faults are consulted once per frame that checked out, with its two-digit code.
  FaultHits hits = faults_.Hit(frame.substr(0, 2));
  Reply executed;
  // On dead or hang-up, Execute is skipped, so the answer stays empty and the command is neither
  // carried out nor logged.
  if (!hits.dead && !hits.hangUp) executed = Execute(frame, hits);
  reply.answer = std::move(executed.answer);
  reply.delay = executed.delay;
  reply.hangUp = hits.hangUp;
  if (start > 0) reply.note = std::to_string(start) + " stray characters before the frame dropped";
  if (!hits.note.empty()) {
    reply.note += (reply.note.empty() ? "fault " : "; fault ") + hits.note;
  }
  return reply;
}

Reply Conditioner::Execute(std::string_view frame, const FaultHits& hits) {
  std::string_view code = frame.substr(0, 2);
  std::string_view parameters = frame.substr(2);
  // The state is taken before the handler runs, so "91" is logged in the state it arrived in, not
  // in pause.
  DeviceState state = State();
  const Command* command = nullptr;
  // A linear scan in which the last entry with the code wins; codes are unique in the table.
  for (const Command& candidate : Commands()) {
    if (candidate.code == code) command = &candidate;
  }
  Outcome outcome;
  bool carriedOut = false;
  // A refusing fault comes first, ahead of unknown codes and the programming-mode check.
  if (hits.refuse) {
    outcome.status = hits.refuseStatus;
  } else if (command == nullptr) {
    outcome.status = kStatusUnknownCommand;
  } else if (command->changesUnit && !programming_) {
    outcome.status = kStatusNotProgramming;
  } else {
    outcome = (this->*(command->handler))(parameters);
    carriedOut = true;
  }
  bool accepted = outcome.status == kStatusAccepted;
  Reply reply;
  // Data goes out only with status "00"; a refused command answers with code and status alone.
  reply.answer = Answer(code, outcome.status, accepted ? outcome.data : std::string());
  log_.AddCommand(state, code, accepted ? CommandResult::kSuccess : CommandResult::kError);
  // A refusing fault may answer "00" for a command that never ran (or does not exist).
  if (accepted && carriedOut && command->longRunning) reply.delay = config_.longCommandTime;
  reply.delay += hits.delay;
  // Answer faults apply in order to the finished answer, CRC included. The loop stops once one of
  // them leaves the answer empty.
  for (const FaultRule& fault : hits.answerFaults) {
    if (reply.answer.empty()) break;
    reply.answer = ApplyAnswerFault(fault, reply.answer);
  }
  return reply;
}

std::string Conditioner::Answer(std::string_view code, std::string_view status,
                                std::string_view data) const {
  std::string body;
  // Reserves room for code and status (4), the data, and the CRC with its carriage return (5).
  body.reserve(4 + data.size() + 5);
  body.append(code).append(status).append(data);
  return body + norvane::Crc16Text(body) + "\r";
}

// ---- commands ----------------------------------------------------------------

Conditioner::Outcome Conditioner::CodeField(RecordField field, std::string_view parameters,
                                            std::string_view accepted) {
  // Writes only when the digit is accepted; a refused value leaves the record as it was.
  ParameterCheck check = ReadCodeDigit(parameters, accepted);
  if (check == ParameterCheck::kOk) Put(field, parameters);
  return {StatusOf(check), {}};
}

Conditioner::Outcome Conditioner::SensorType(std::string_view p) {
  return CodeField(RecordField::kSensorType, p, line_->sensorCodes);
}

Conditioner::Outcome Conditioner::InputRange(std::string_view p) {
  return CodeField(RecordField::kInputRange, p, line_->rangeCodes);
}

Conditioner::Outcome Conditioner::ZeroPoint(std::string_view p) {
  long value = 0;
  ParameterCheck check = ReadSigned(p, 7, line_->scaleMin, line_->scaleMax, value);
  // Stored as a sign and seven digits: 1500 becomes "+0001500".
  if (check == ParameterCheck::kOk) Put(RecordField::kZeroPoint, Format("%+08ld", value));
  return {StatusOf(check), {}};
}

Conditioner::Outcome Conditioner::SpanPoint(std::string_view p) {
  long value = 0;
  ParameterCheck check = ReadSigned(p, 7, line_->scaleMin, line_->scaleMax, value);
  if (check == ParameterCheck::kOk) Put(RecordField::kSpanPoint, Format("%+08ld", value));
  return {StatusOf(check), {}};
}

Conditioner::Outcome Conditioner::Burnout(std::string_view p) {
  return CodeField(RecordField::kBurnout, p, line_->burnoutCodes);
}

Conditioner::Outcome Conditioner::BurnoutTime(std::string_view p) {
  long value = 0;
  ParameterCheck check = ReadUnsigned(p, 2, 0, 60, value);
  // Stored as two digits: 5 becomes "05".
  if (check == ParameterCheck::kOk) Put(RecordField::kBurnoutTime, Format("%02ld", value));
  return {StatusOf(check), {}};
}

Conditioner::Outcome Conditioner::PauseOutput(std::string_view p) {
  return CodeField(RecordField::kPauseOutput, p, "012");
}

Conditioner::Outcome Conditioner::PauseTime(std::string_view p) {
  long value = 0;
  ParameterCheck check = ReadUnsigned(p, 2, 0, 60, value);
  if (check == ParameterCheck::kOk) Put(RecordField::kPauseTime, Format("%02ld", value));
  return {StatusOf(check), {}};
}

Conditioner::Outcome Conditioner::UserZero(std::string_view p) {
  long value = 0;
  ParameterCheck check = ReadSigned(p, 4, -2047, 2047, value);
  if (check == ParameterCheck::kOk) {
    // Stored as a sign and four digits: -12 becomes "-0012".
    Put(RecordField::kUserZero, Format("%+05ld", value));
    // A trim belongs to the output range at which it was made.
    Put(RecordField::kAdjustedOutputRange, Field(RecordField::kOutputRange));
  }
  return {StatusOf(check), {}};
}

Conditioner::Outcome Conditioner::UserSpan(std::string_view p) {
  long value = 0;
  ParameterCheck check = ReadSigned(p, 4, -2047, 2047, value);
  if (check == ParameterCheck::kOk) {
    Put(RecordField::kUserSpan, Format("%+05ld", value));
    Put(RecordField::kAdjustedOutputRange, Field(RecordField::kOutputRange));
  }
  return {StatusOf(check), {}};
}

// "12", "32", "35": the unit runs its own adjustment; nothing in the record changes.
Conditioner::Outcome Conditioner::Adjustment(std::string_view p) {
  return {p.empty() ? kStatusAccepted : kStatusMalformed, {}};
}

Conditioner::Outcome Conditioner::OutputRange(std::string_view p) {
  std::string output = Field(RecordField::kOutputRange);
  // Reads the record field, not config_, so a fixed output set through SetField also refuses "13".
  if (output == "0" || output == "4") return {kStatusNotOnThisUnit, {}};
  return CodeField(RecordField::kOutputRange, p, "123");
}

Conditioner::Outcome Conditioner::WriteCoefficient(std::string_view p) {
  long index = 0;
  // Model lines with a user table take an index and a value. The others take a conversion flag (4
  // characters) or a coefficient (20 characters).
  if (line_->hasUserTable) {
    // Four-digit index of the user linearisation table, then the value text.
    if (p.size() < 4) return {kStatusMalformed, {}};
    ParameterCheck check = ReadUnsigned(p.substr(0, 4), 4, 0, UserTable::kValues - 1, index);
    if (check != ParameterCheck::kOk) return {StatusOf(check), {}};
    std::string stored;
    check = UserTable::StoredText(p.substr(4), stored);
    if (check != ParameterCheck::kOk) return {StatusOf(check), {}};
    table_.SetValue(static_cast<int>(index), stored);
    return {kStatusAccepted, {}};
  }
  if (p.size() == 4) {
    // A flag prefix and the flag character.
    int flag = ConversionSet::FlagIndex(p.substr(0, 3));
    if (flag < 0 || !IsDigit(p[3])) return {kStatusMalformed, {}};
    conversion_.SetValue(flag, p.substr(3));
    return {kStatusAccepted, {}};
  }
  // A coefficient is a four-digit number and 16 characters of value text.
  if (p.size() != 20) return {kStatusMalformed, {}};
  std::string_view code = p.substr(0, 4);
  for (char c : code) {
    if (!IsDigit(c)) return {kStatusMalformed, {}};
  }
  int number = ConversionSet::NumberIndex(code);
  // A well-formed number that the set does not know is out of range, not malformed.
  if (number < 0) return {kStatusOutOfRange, {}};
  if (!IsCoefficientValueText(p.substr(4))) return {kStatusMalformed, {}};
  conversion_.SetValue(number, p.substr(4));
  return {kStatusAccepted, {}};
}

Conditioner::Outcome Conditioner::ReturnToDefault(std::string_view p) {
  if (!p.empty()) return {kStatusMalformed, {}};
  // Restores from record_ index 20 onward; model, versions and serial stay, so a serial written by
  // "41" survives "29".
  std::size_t from = kFactoryPartStart - kFieldBase;
  record_.replace(from, record_.size() - from, factory_.substr(from));
  return {kStatusAccepted, {}};
}

namespace {

// "30"/"31" come as five digits ("%05d") or as a sign and four digits ("%+05d").
ParameterCheck ReadDaValue(std::string_view p, long& value) {
  // Example: "+1234" is read as a signed four-digit value and stored as "01234"; "01234" read as
  // five digits gives the same result.
  if (!p.empty() && (p[0] == '+' || p[0] == '-')) return ReadSigned(p, 4, 0, 65535, value);
  return ReadUnsigned(p, 5, 0, 65535, value);
}

}  // namespace

Conditioner::Outcome Conditioner::DaZero(std::string_view p) {
  long value = 0;
  ParameterCheck check = ReadDaValue(p, value);
  if (check == ParameterCheck::kOk) Put(RecordField::kDaZero, Format("%05ld", value));
  return {StatusOf(check), {}};
}

Conditioner::Outcome Conditioner::DaSpan(std::string_view p) {
  long value = 0;
  ParameterCheck check = ReadDaValue(p, value);
  if (check == ParameterCheck::kOk) Put(RecordField::kDaSpan, Format("%05ld", value));
  return {StatusOf(check), {}};
}

Conditioner::Outcome Conditioner::ColdJunctionOffset(std::string_view p) {
  long value = 0;
  ParameterCheck check = ReadSigned(p, 4, -32768, 32767, value);
  if (check == ParameterCheck::kOk) {
    // Stored as a sign and five digits: -25 becomes "-00025".
    Put(RecordField::kColdJunctionOffset, Format("%+06ld", value));
  }
  return {StatusOf(check), {}};
}

Conditioner::Outcome Conditioner::SerialNumber(std::string_view p) {
  if (p.size() != 6) return {kStatusMalformed, {}};
  for (char c : p) {
    // Allows six printable ASCII characters without spaces, codes 33 to 126.
    if (c <= ' ' || c > '~') return {kStatusMalformed, {}};
  }
  Put(RecordField::kSerialNumber, p);
  return {kStatusAccepted, {}};
}

Conditioner::Outcome Conditioner::SaveFactory(std::string_view p) {
  if (!p.empty()) return {kStatusMalformed, {}};
  // Copies the whole record, identity included, although "29" only restores from the sensor type
  // onward.
  factory_ = record_;
  return {kStatusAccepted, {}};
}

Conditioner::Outcome Conditioner::Model(std::string_view p) {
  if (!p.empty()) return {kStatusMalformed, {}};
  return {kStatusAccepted, Field(RecordField::kModel)};
}

Conditioner::Outcome Conditioner::Settings(std::string_view p) {
  if (!p.empty()) return {kStatusMalformed, {}};
  return {kStatusAccepted, record_};
}

Conditioner::Outcome Conditioner::ModelInfo(std::string_view p) {
  if (!p.empty()) return {kStatusMalformed, {}};
  // Model and suffix, versions and serial number are the record's first 20
  // characters; the log follows.
  return {kStatusAccepted, record_.substr(0, 20) + log_.Report()};
}

Conditioner::Outcome Conditioner::CoefficientInfo(std::string_view p) {
  if (!p.empty()) return {kStatusMalformed, {}};
  // The reply follows the model line: the user table's report when it has one, else the conversion
  // set's.
  return {kStatusAccepted, line_->hasUserTable ? table_.Report() : conversion_.Report()};
}

Conditioner::Outcome Conditioner::StartProgramming(std::string_view p) {
  // The first access code works unless refuseFirstAccessCode is set; the second always works. Any
  // other text leaves programming mode as it was.
  bool first = p == kFirstAccessCode && !config_.refuseFirstAccessCode;
  if (!first && p != kSecondAccessCode) return {kStatusAccessCode, {}};
  programming_ = true;
  return {kStatusAccepted, {}};
}

Conditioner::Outcome Conditioner::EndProgramming(std::string_view p) {
  if (!p.empty()) return {kStatusMalformed, {}};
  programming_ = false;
  return {kStatusAccepted, {}};
}

}  // namespace norvane::sim
