#pragma once
// A Notifier that answers every box with OK and remembers what the user saw:
// each text and the reason beside it.

#include <string>
#include <vector>

#include "ui/notifier.h"

namespace norvane::testing {

class RecordingNotifier : public ui::Notifier {
 public:
  ui::MessageResult ShowMessage(const std::string& text, ui::MessageButtons buttons,
                                ui::MessageIcon icon) override {
    return ShowMessageWithReason(text, "", buttons, icon);
  }
  ui::MessageResult ShowMessageWithReason(const std::string& text, const std::string& reason,
                                          ui::MessageButtons, ui::MessageIcon) override {
    messages.push_back(text);
    reasons.push_back(reason);
    busyWhenShown.push_back(busyDepth > 0);
    return ui::MessageResult::Ok;
  }
  void BeginBusy() override {
    ++busyDepth;
    ++busyCount;
  }
  void EndBusy() override { --busyDepth; }

  std::vector<std::string> messages;
  std::vector<std::string> reasons;  // beside each message, "" where none
  std::vector<bool> busyWhenShown;
  int busyDepth = 0;
  int busyCount = 0;
};

}  // namespace norvane::testing
