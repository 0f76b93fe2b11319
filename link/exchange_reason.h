#pragma once
// Why an exchange failed, in words shown beside its fixed message: the port,
// the command, how many tries it had, and what came back on the last one
// (nothing, an answer cut off, a wrong CRC, the echo of another command, a
// refusal with its status and what the status means).

#include <string>

namespace norvane {

// What one try of an exchange left.
struct ExchangeTry {
  int result = 0;      // the try's result code (result_codes.h)
  bool sent = false;   // the whole frame went out
  std::string answer;  // what came back, raw: CRC and carriage return included,
                       // or the characters that came before the wait ran out
};

struct FailedExchange {
  std::string port;     // the name the port was opened by
  std::string command;  // the text of the last try, without CRC ("61", "03-0000200")
  // The programming start: the command carries an access code, which is
  // never shown, and each try sent both codes.
  bool programmingStart = false;
  int tries = 0;
  ExchangeTry last;
};

// "/dev/ttyUSB0: command 61, 3 tries: nothing came back."
std::string ExchangeFailureReason(const FailedExchange& failed);

// "/dev/ttyUSB0: command 20 ("20...") is 27 characters; a frame carries at
// most 26, so it was not sent."
std::string TooLongReason(const std::string& port, const std::string& command);

}  // namespace norvane
