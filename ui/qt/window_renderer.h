#pragma once
// Pictures of windows without running them: the window is built offscreen,
// its OnInit runs, and the dialog (menu bar and client area, without the
// desktop's frame) is saved as a PNG.

#include <string>
#include <vector>

#include "ui/platform.h"

namespace norvane::ui {

// Platform services for a window nobody can answer: messages are recorded
// and answered OK, file dialogs are cancelled, modal windows are not run and
// give kIdCancel.
class QuietPlatform : public Platform {
 public:
  MessageResult ShowMessage(const std::string& text, MessageButtons buttons = MessageButtons::Ok,
                            MessageIcon icon = MessageIcon::None) override;
  MessageResult ShowMessageWithReason(const std::string& text, const std::string& reason,
                                      MessageButtons buttons, MessageIcon icon) override;
  void BeginBusy() override {}
  void EndBusy() override {}
  std::optional<std::string> ChooseFile(const FileDialogOptions& options) override;
  int RunModal(Window& window) override;
  void OperationBegins(const std::string&, int) override {}
  bool StepBegins(int) override { return true; }
  void OperationEnds(const ProgressEnd&) override {}

  const std::vector<std::string>& Messages() const { return messages_; }
  // The reason beside each of Messages(), "" where there was none.
  const std::vector<std::string>& Reasons() const { return reasons_; }

 private:
  std::vector<std::string> messages_;
  std::vector<std::string> reasons_;
};

// Builds `window`, runs its OnInit with `platform`, and saves the dialog to
// `pngPath`. False when the file could not be written.
bool RenderWindow(Window& window, Platform& platform, const std::string& pngPath);
// The same with a QuietPlatform.
bool RenderWindow(Window& window, const std::string& pngPath);

}  // namespace norvane::ui
