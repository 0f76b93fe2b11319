#include "link/exchange_reason.h"

#include "link/crc16.h"
#include "link/frame.h"
#include "link/link_trace.h"
#include "link/result_codes.h"
#include "link/status_codes.h"

namespace norvane {
namespace {

// Four CRC digits and the carriage return close every answer.
constexpr std::size_t kAnswerTail = 5;
// An answer longer than this is shown by its start: a stream of 1000
// characters says no more than its first few.
constexpr std::size_t kShownAnswerLength = 40;

std::string Quoted(const std::string& bytes) {
  if (bytes.size() <= kShownAnswerLength) return "\"" + LinkTrace::Visible(bytes) + "\"";
  return "\"" + LinkTrace::Visible(bytes.substr(0, kShownAnswerLength)) + "...\" (" +
         std::to_string(bytes.size()) + " characters)";
}

std::string CommandCode(const std::string& command) {
  return command.substr(0, 2);
}

// "command 61", "command 03 ("03-0000200")", "command 91 (both access codes)".
std::string CommandName(const FailedExchange& failed) {
  std::string name = "command " + CommandCode(failed.command);
  if (failed.programmingStart) return name + " (programming start, both access codes)";
  if (failed.command.size() > 2) name += " (" + Quoted(failed.command) + ")";
  return name;
}

// The answer without its CRC and carriage return.
std::string BodyOf(const std::string& answer) {
  return answer.size() >= kAnswerTail ? answer.substr(0, answer.size() - kAnswerTail) : answer;
}

std::string WrongEcho(const std::string& answer) {
  const std::string echo = BodyOf(answer).substr(0, 2);
  if (echo.size() < 2) return "the answer " + Quoted(answer) + " carries no echo.";
  return "the answer " + Quoted(answer) + " echoes command " + LinkTrace::Visible(echo) + ".";
}

std::string Refusal(const std::string& answer) {
  const std::string body = BodyOf(answer);
  if (body.size() < 4) return "the answer " + Quoted(answer) + " carries no status.";
  const std::string status = body.substr(2, 2);
  const char* meaning = StatusMeaning(status);
  if (meaning == nullptr) {
    return "the conditioner refused it with status " + LinkTrace::Visible(status) +
           ", a status it does not use.";
  }
  return "the conditioner refused it with status " + status + ": " + meaning + ".";
}

std::string WrongCrc(const std::string& answer) {
  if (answer.size() < kAnswerTail)
    return "the answer " + Quoted(answer) + " is too short for a CRC.";
  const std::string body = BodyOf(answer);
  return "the answer " + Quoted(answer) + " ends in CRC " +
         LinkTrace::Visible(answer.substr(body.size(), 4)) + ", but its text gives " +
         Crc16Text(body) + ".";
}

// What came back on the last try.
std::string WhatCameBack(const FailedExchange& failed) {
  const ExchangeTry& last = failed.last;
  switch (last.result) {
    case kResultPortNotOpen:
      return "no port is open.";
    case kResultPortLibraryMissing:
      return "the serial port library is missing.";
    default:
      break;
  }
  if (!last.sent) return "the frame could not be sent (the line is gone, or the port refused it).";
  switch (last.result) {
    case kResultTimeout:
      if (last.answer.empty()) return "nothing came back.";
      return "the answer stopped after " + std::to_string(last.answer.size()) +
             " characters: " + Quoted(last.answer) + ".";
    case kResultTooMuchData:
      return "the answer did not end within 1000 characters: " + Quoted(last.answer) + ".";
    case kResultCrcError:
      return WrongCrc(last.answer);
    case kResultWrongEcho:
      return WrongEcho(last.answer);
    case kResultRefused:
      return Refusal(last.answer);
    default:
      return "result " + std::to_string(last.result) + ".";
  }
}

}  // namespace

std::string ExchangeFailureReason(const FailedExchange& failed) {
  return failed.port + ": " + CommandName(failed) + ", " + std::to_string(failed.tries) +
         (failed.tries == 1 ? " try: " : " tries: ") + WhatCameBack(failed);
}

std::string TooLongReason(const std::string& port, const std::string& command) {
  return port + ": command " + CommandCode(command) + " (" + Quoted(command) + ") is " +
         std::to_string(command.size()) + " characters; a frame carries at most " +
         std::to_string(kMaxCommandLength) + ", so it was not sent.";
}

}  // namespace norvane
