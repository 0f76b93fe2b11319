#include "link/device_link.h"

#include <array>
#include <cstring>
#include <thread>

#include "link/commands.h"
#include "link/crc16.h"
#include "link/frame.h"
#include "link/message_table.h"
#include "link/port_problem.h"
#include "link/result_codes.h"

namespace norvane {

namespace {

// The serial port library's exports, by name and type.
using ComOpenFn = int(const char*);
using ComCloseFn = int();
using SetTimeoutFn = int();
using SetReadTimeoutFn = int(int);
using AllreadFn = int();
using SendDataFn = int(const char*);
using ReturnLoopFn = int(char*, int);

}  // namespace

DeviceLink::DeviceLink(ui::Notifier& notifier, std::string portLibraryFile)
    : notifier_(notifier),
      library_(std::move(portLibraryFile)),
      trace_(LinkTrace::RequestedByEnvironment()) {}

int DeviceLink::OpenPort(const std::string& name) {
  openedPort_ = name;
  auto* comOpen = library_.Find<ComOpenFn>("comOpen");
  if (comOpen == nullptr) {
    trace_.Note("port library: " + library_.LastError());
    return kResultPortLibraryMissing;
  }
  int result = kResultPortNotOpened;
  notifier_.RunBlocking([&] { result = comOpen(name.c_str()); });
  trace_.Note("open " + name + " result " + std::to_string(result));
  return result;
}

int DeviceLink::ClosePort() {
  auto* comClose = library_.Find<ComCloseFn>("comClose");
  if (comClose == nullptr) return kResultPortLibraryMissing;
  trace_.Note("close");
  int result = kResultPortNotOpened;
  notifier_.RunBlocking([&] { result = comClose(); });
  return result;
}

bool DeviceLink::SetDefaultTimeouts() {
  auto* setTimeout = library_.Find<SetTimeoutFn>("SetTimeout");
  if (setTimeout == nullptr) return false;
  bool set = false;
  notifier_.RunBlocking([&] { set = setTimeout() != 0; });
  return set;
}

bool DeviceLink::ReopenPort(const std::string& name) {
  trace_.Note("reopen " + name);
  ClosePort();
  const std::chrono::milliseconds pause = reopenPause_;
  notifier_.RunBlocking([pause] { std::this_thread::sleep_for(pause); });
  const int opened = OpenPort(name);
  lastReopenFailed_ = opened != kResultOk;
  if (lastReopenFailed_) {
    notifier_.ShowMessageWithReason(MessageText(kMsgOpenPortFailed),
                                    OpenFailureReason(name, opened), ui::MessageButtons::Ok,
                                    ui::MessageIcon::Warning);
    ClosePort();
    return false;
  }
  SetDefaultTimeouts();
  return true;
}

std::string DeviceLink::OpenFailureReason(const std::string& name, int result) {
  if (result == kResultPortLibraryMissing) return library_.LastError();
  std::string reason;
  notifier_.RunBlocking([&name, &reason] { reason = DiagnosePortProblem(name).reason; });
  return reason;
}

void DeviceLink::DrainInput() {
  // A failure to drain shows in the answer that follows, so its result is not used.
  if (auto* allread = library_.Find<AllreadFn>("Allread")) {
    notifier_.RunBlocking([allread] { allread(); });
  }
}

int DeviceLink::TransmitAndReceive(std::string_view frame) {
  lastTry_ = ExchangeTry{};
  if (frame.size() > kMaxFrameLength) return kResultCommandTooLong;
  auto* sendData = library_.Find<SendDataFn>("sendData");
  auto* returnLoop = library_.Find<ReturnLoopFn>("returnLoop");
  if (sendData == nullptr || returnLoop == nullptr) {
    trace_.Note("port library: " + library_.LastError());
    return kResultPortLibraryMissing;
  }
  auto* setReadTimeout = library_.Find<SetReadTimeoutFn>("SetReadTimeout");

  const std::string text(frame);  // the library wants a NUL-terminated text
  const int timeoutMs = AnswerTimeoutMs(frame);
  int result = kResultOk;
  // The send and the wait for the answer are one wait on the line.
  notifier_.RunBlocking([&] {
    trace_.Bytes("send", text);
    result = sendData(text.c_str());
    if (result != kResultOk) return;
    lastTry_.sent = true;
    if (setReadTimeout != nullptr) setReadTimeout(timeoutMs);
    // Zeroed, so that an answer cut off before its carriage return (the
    // library ends the text only after one) still reads as the characters
    // that came.
    std::array<char, kAnswerBufferSize> buffer{};
    result = returnLoop(buffer.data(), timeoutMs);
    LastAnswer.assign(buffer.data(), strnlen(buffer.data(), buffer.size()));
    lastTry_.answer = LastAnswer;
    trace_.Bytes("recv", LastAnswer);
    if (setReadTimeout != nullptr) setReadTimeout(kIdleReadTimeoutMs);
  });
  return result;
}

int DeviceLink::CheckAnswer(std::string_view rawAnswer, std::string_view sentFrame) {
  // Four CRC digits and the carriage return close every answer.
  if (rawAnswer.size() < 5) return kResultCrcError;
  const std::size_t bodyLength = rawAnswer.size() - 5;
  const std::string body(rawAnswer.substr(0, bodyLength));
  if (Crc16Text(body) != rawAnswer.substr(bodyLength, 4)) return kResultCrcError;
  if (body.substr(0, 2) != sentFrame.substr(0, 2)) return kResultWrongEcho;
  LastAnswer = body;
  if (body.size() < 4 || body.compare(2, 2, "00") != 0) return kResultRefused;
  return kResultOk;
}

int DeviceLink::ExchangeOnce(std::string_view command) {
  const std::string frame = BuildFrame(command);
  int result = TransmitAndReceive(frame);
  if (result == kResultOk) {
    const std::string raw = LastAnswer;
    result = CheckAnswer(raw, frame);
  }
  lastTry_.result = result;
  return result;
}

void DeviceLink::ShowResultMessage(int result) {
  if (const auto id = MessageIdForResult(result)) {
    notifier_.ShowMessageWithReason(MessageText(*id), failureReason_, ui::MessageButtons::Ok,
                                    ui::MessageIcon::Warning);
  }
}

int DeviceLink::RefuseTooLong(std::string_view command) {
  trace_.Bytes("refused, longer than a frame carries:", command);
  failureReason_ = TooLongReason(openedPort_, std::string(command));
  ShowResultMessage(kResultCommandTooLong);
  return kResultCommandTooLong;
}

void DeviceLink::NoteFailure(std::string_view command, bool programmingStart, int tries,
                             const ExchangeTry& last) {
  if (last.result == kResultOk) {
    failureReason_.clear();
  } else if (last.result == kResultPortLibraryMissing) {
    failureReason_ = library_.LastError();
  } else {
    failureReason_ = ExchangeFailureReason(
        FailedExchange{openedPort_, std::string(command), programmingStart, tries, last});
  }
}

void DeviceLink::TraceResult(std::string_view command, int attempt, int result) const {
  if (!trace_.Enabled()) return;
  trace_.Note("try " + std::to_string(attempt + 1) + " of " + std::string(command.substr(0, 2)) +
              " result " + std::to_string(result));
}

int DeviceLink::SendCommand(std::string_view command) {
  ui::BusyScope busy(notifier_);
  // Too long for a frame: never sent, so the line sees nothing.
  if (command.size() > kMaxCommandLength) return RefuseTooLong(command);

  int result = kResultOk;
  int tries = 0;
  ExchangeTry last;  // kept apart: the programming start of a reopen has tries of its own
  for (int attempt = 0; attempt < kTries; ++attempt) {
    DrainInput();
    result = ExchangeOnce(command);
    ++tries;
    last = lastTry_;
    TraceResult(command, attempt, result);
    if (result == kResultOk) break;
    if (CurrentModelNumber == kReopeningModelNumber) {
      // A port that will not open again (an adapter pulled out) has said so
      // once; further tries could only say it again.
      if (!ReopenPort(PortName)) break;
      StartProgramming(*this);
      if (lastReopenFailed_) break;  // the programming start's own reopen
    }
  }
  NoteFailure(command, false, tries, last);
  ShowResultMessage(result);
  return result;
}

int DeviceLink::SendCommandPair(std::string_view first, std::string_view second) {
  ui::BusyScope busy(notifier_);
  if (first.size() > kMaxCommandLength) return RefuseTooLong(first);
  if (second.size() > kMaxCommandLength) return RefuseTooLong(second);

  int result = kResultOk;
  int tries = 0;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    DrainInput();
    ++tries;
    result = ExchangeOnce(first);
    TraceResult(first, attempt, result);
    if (result == kResultOk) break;
    result = ExchangeOnce(second);
    TraceResult(second, attempt, result);
    if (result == kResultOk) break;
    if (CurrentModelNumber == kReopeningModelNumber && !ReopenPort(PortName)) break;
  }
  // The second code's try tells what the last try came to.
  NoteFailure(first, true, tries, lastTry_);
  // A refused or silent programming start is reported by the caller.
  if (result != kResultTimeout && result != kResultRefused) ShowResultMessage(result);
  return result;
}

}  // namespace norvane
