#pragma once
// The platform of the command-line mode: no windows. Message boxes become
// lines kept for standard error (answered OK: the operations it runs ask
// nothing), the steps of an operation go to a progress display, and Ctrl-C
// asks the running operation to stop before its next exchange.

#include <functional>
#include <string>
#include <vector>

#include "ui/platform.h"

namespace norvane::app {

class CommandPlatform final : public ui::Platform {
 public:
  // Called at each step of an operation (name, step, steps) and once with
  // step 0 when it ends.
  using ProgressDisplay = std::function<void(const std::string&, int, int)>;

  void SetProgressDisplay(ProgressDisplay display) { display_ = std::move(display); }

  // The message boxes' texts, in the order they came, and the reason beside
  // each ("" where there was none).
  const std::vector<std::string>& Messages() const { return messages_; }
  const std::vector<std::string>& Reasons() const { return reasons_; }

  // From now on Ctrl-C (SIGINT), SIGTERM and SIGHUP cancel the running
  // operation at its next step instead of ending the program (a second one
  // ends it), and SIGPIPE is ignored.
  static void CatchInterrupts();
  static bool Interrupted();
  // As a Ctrl-C does: for a worker whose parent went away.
  static void Interrupt();

  // ui::Notifier
  ui::MessageResult ShowMessage(const std::string& text, ui::MessageButtons buttons,
                                ui::MessageIcon icon) override;
  ui::MessageResult ShowMessageWithReason(const std::string& text, const std::string& reason,
                                          ui::MessageButtons buttons,
                                          ui::MessageIcon icon) override;
  void BeginBusy() override {}
  void EndBusy() override {}

  // ui::ProgressSink
  void OperationBegins(const std::string& name, int steps) override;
  bool StepBegins(int step) override;
  void OperationEnds(const ui::ProgressEnd& end) override;

  // ui::Platform: nothing to choose and no window to run here.
  std::optional<std::string> ChooseFile(const ui::FileDialogOptions&) override {
    return std::nullopt;
  }
  int RunModal(ui::Window&) override { return 0; }

 private:
  std::vector<std::string> messages_;
  std::vector<std::string> reasons_;
  ProgressDisplay display_;
  std::string operation_;
  int steps_ = 0;
};

}  // namespace norvane::app
