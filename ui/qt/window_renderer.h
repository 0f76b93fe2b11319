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
  void BeginBusy() override {}
  void EndBusy() override {}
  std::optional<std::string> ChooseFile(const FileDialogOptions& options) override;
  int RunModal(Window& window) override;
  void OperationBegins(const std::string&, int) override {}
  bool StepBegins(int) override { return true; }
  void OperationEnds(const ProgressEnd&) override {}

  const std::vector<std::string>& Messages() const { return messages_; }

 private:
  std::vector<std::string> messages_;
};

// Builds `window`, runs its OnInit with `platform`, and saves the dialog to
// `pngPath`. False when the file could not be written.
bool RenderWindow(Window& window, Platform& platform, const std::string& pngPath);
// The same with a QuietPlatform.
bool RenderWindow(Window& window, const std::string& pngPath);

}  // namespace norvane::ui
