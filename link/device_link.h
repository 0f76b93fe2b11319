#pragma once
// The exchange with a conditioner: one command text becomes a frame on the
// wire, the answer is read, checked (CRC, echo, status) and kept in
// LastAnswer, with up to three tries and one message box for a failure.
//
// One DeviceLink lives for the whole run (created in main or in a test) and is
// handed to every window that talks to the conditioner.

#include <chrono>
#include <string>
#include <string_view>

#include "link/exchange_reason.h"
#include "link/link_trace.h"
#include "link/port_library.h"
#include "ui/notifier.h"

namespace norvane {

// While CurrentModelNumber holds this, the opening exchanges of START, PREVIOUS
// and the file transfer are running: a failed try reopens the port and starts
// programming mode again before the next one.
inline constexpr int kReopeningModelNumber = 6150;

inline constexpr int kTries = 3;

class DeviceLink {
 public:
  // portLibraryFile names the serial port library to bind (tests point it at a
  // missing file or a stand-in).
  explicit DeviceLink(ui::Notifier& notifier, std::string portLibraryFile = kPortLibraryFile);
  DeviceLink(const DeviceLink&) = delete;
  DeviceLink& operator=(const DeviceLink&) = delete;

  // After a successful exchange the answer without CRC and carriage return
  // (echo, status, data: data starts at position 4). After a failed try what
  // that try left: the characters read so far, the raw answer with its
  // carriage return for a bad CRC or echo, the body for a refused status.
  std::string LastAnswer;
  // The port the last START, PREVIOUS or TRANSFER chose; used to reopen it.
  std::string PortName;
  // kReopeningModelNumber during the opening exchanges, else 0.
  int CurrentModelNumber = 0;

  // --- Port library wrappers -------------------------------------------
  // comOpen's result, or kResultPortLibraryMissing.
  int OpenPort(const std::string& name);
  // comClose's result; does nothing (and gives kResultPortLibraryMissing)
  // without the library.
  int ClosePort();
  // SetTimeout: true on success; does nothing (false) without the library.
  bool SetDefaultTimeouts();
  // Close, pause, open again by name. A failed opening shows "FAILED IN
  // OPENING COM PORT" with OpenFailureReason beside it, closes the port
  // again and gives false; otherwise the default time-outs are set.
  bool ReopenPort(const std::string& name);
  // Why OpenPort(name) gave `result`: the library's own error when it is
  // missing, else what DiagnosePortProblem finds (link/port_problem.h),
  // looked up as a wait, since it may read all of /proc.
  std::string OpenFailureReason(const std::string& name, int result);

  // --- The exchange -------------------------------------------------------
  // One send and one read, no check. The raw answer (carriage return
  // included, or what arrived before a failure) goes into LastAnswer.
  int TransmitAndReceive(std::string_view frame);
  // 0, kResultCrcError, kResultWrongEcho or kResultRefused; stores the body in
  // LastAnswer once CRC and echo are right.
  int CheckAnswer(std::string_view rawAnswer, std::string_view sentFrame);
  // Up to three tries; a failure shows the result's message once, with
  // LastFailureReason beside it. While CurrentModelNumber is
  // kReopeningModelNumber a failed try reopens the port and starts
  // programming mode again; a port that does not open again ends the tries
  // at once.
  int SendCommand(std::string_view command);
  // Up to three tries of the first text, then the second; used for the
  // programming start. Results 3 and 13 show no message here: the caller
  // shows its own, with LastFailureReason. Reopens like SendCommand, without
  // the programming start.
  int SendCommandPair(std::string_view first, std::string_view second);
  // Why the last SendCommand or SendCommandPair failed, for beside a message
  // (link/exchange_reason.h); empty after one that went through.
  const std::string& LastFailureReason() const { return failureReason_; }

  ui::Notifier& Notifier() { return notifier_; }
  // Why the port library or one of its functions could not be bound.
  const std::string& PortLibraryError() const { return library_.LastError(); }
  // The pause between closing and reopening the port (100 ms).
  void SetReopenPause(std::chrono::milliseconds pause) { reopenPause_ = pause; }

 private:
  void DrainInput();
  // Frame, send, read, check: one try of one text, without the drain.
  int ExchangeOnce(std::string_view command);
  void ShowResultMessage(int result);
  int RefuseTooLong(std::string_view command);
  // Keeps why the tries of `command` ended as they did (nothing when the
  // last one went through).
  void NoteFailure(std::string_view command, bool programmingStart, int tries,
                   const ExchangeTry& last);
  void TraceResult(std::string_view command, int attempt, int result) const;

  ui::Notifier& notifier_;
  PortLibrary library_;
  LinkTrace trace_;
  std::chrono::milliseconds reopenPause_{100};
  bool lastReopenFailed_ = false;  // the port did not open again at the last reopen
  std::string openedPort_;         // the name of the last OpenPort, for the reasons
  ExchangeTry lastTry_;            // what the last try left
  std::string failureReason_;
};

}  // namespace norvane
