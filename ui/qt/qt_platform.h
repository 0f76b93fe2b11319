#pragma once
// Platform services on Qt: message boxes, file dialogs, the wait cursor and
// modal windows. Boxes and file dialogs are parented to the topmost window
// that is showing.

#include <QMessageBox>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/platform.h"

class QFileDialog;
class QWidget;

namespace norvane::ui {

inline constexpr char kApplicationTitle[] = "Norvane";

class QtPlatform : public Platform {
 public:
  // Seams for tests. A message answerer gets each box fully set up and
  // showing, and names the button to click (QMessageBox::NoButton: press
  // Escape). A file answerer gets each file dialog set up but not run, and
  // gives the path the user would have chosen.
  using MessageAnswerer = std::function<QMessageBox::StandardButton(const QMessageBox&)>;
  using FileAnswerer = std::function<std::optional<std::string>(const QFileDialog&)>;

  explicit QtPlatform(std::string title = kApplicationTitle);
  ~QtPlatform() override;

  MessageResult ShowMessage(const std::string& text, MessageButtons buttons = MessageButtons::Ok,
                            MessageIcon icon = MessageIcon::None) override;
  void BeginBusy() override;
  void EndBusy() override;
  std::optional<std::string> ChooseFile(const FileDialogOptions& options) override;
  int RunModal(Window& window) override;

  void SetMessageAnswerer(MessageAnswerer answerer) { messageAnswerer_ = std::move(answerer); }
  void SetFileAnswerer(FileAnswerer answerer) { fileAnswerer_ = std::move(answerer); }

  int BusyDepth() const { return busyDepth_; }
  // The window boxes are shown over: the topmost running window, or none.
  QWidget* Owner() const;

 private:
  std::string title_;
  MessageAnswerer messageAnswerer_;
  FileAnswerer fileAnswerer_;
  int busyDepth_ = 0;
  std::vector<QWidget*> running_;  // modal windows, innermost last
};

}  // namespace norvane::ui
