#pragma once
// The port of one action (a button of the main window, a command of the
// command line): opened with its default time-outs, closed when the action
// ends, also when it unwinds. A port that does not open shows "FAILED IN
// OPENING COM PORT" with the reason beside it (a missing device, the rights,
// another program holding it, no port library at all).

#include <string>

#include "link/device_link.h"
#include "link/message_table.h"
#include "link/result_codes.h"

namespace norvane::app {

class ActionPort {
 public:
  ActionPort(DeviceLink& link, const std::string& name) : link_(link) {
    const int result = link_.OpenPort(name);
    if (result != kResultOk) {
      failureReason_ = link_.OpenFailureReason(name, result);
      link_.Notifier().ShowMessageWithReason(MessageText(kMsgOpenPortFailed), failureReason_,
                                             ui::MessageButtons::Ok, ui::MessageIcon::Warning);
      link_.ClosePort();
      return;
    }
    link_.SetDefaultTimeouts();
    open_ = true;
  }
  ~ActionPort() {
    if (open_) link_.ClosePort();
  }
  ActionPort(const ActionPort&) = delete;
  ActionPort& operator=(const ActionPort&) = delete;

  bool IsOpen() const { return open_; }
  // Why the port did not open; empty when it did.
  const std::string& FailureReason() const { return failureReason_; }

 private:
  DeviceLink& link_;
  bool open_ = false;
  std::string failureReason_;
};

}  // namespace norvane::app
