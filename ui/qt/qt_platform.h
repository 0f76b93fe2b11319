#pragma once
// Platform services on Qt: message boxes, file dialogs, the wait cursor,
// modal windows, the waits on the line and the progress of long operations.
// Boxes and file dialogs are parented to the topmost window that is showing.
//
// Waits on the line run on the port thread while this thread turns a nested
// event loop: windows repaint and the desktop sees a live program, but the
// user's input is held off (InputHold) and windows hear of no event, so a
// window's logic never runs inside another one's exchange.

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/platform.h"
#include "ui/qt/input_hold.h"
#include "ui/qt/port_thread.h"
#include "ui/qt/progress_window.h"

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
  // The reason goes under the text as the box's informative text, or behind
  // its details button when it is too long to read at a glance.
  MessageResult ShowMessageWithReason(const std::string& text, const std::string& reason,
                                      MessageButtons buttons, MessageIcon icon) override;
  void BeginBusy() override;
  void EndBusy() override;
  std::optional<std::string> ChooseFile(const FileDialogOptions& options) override;
  int RunModal(Window& window) override;
  void RunBlocking(const std::function<void()>& wait) override;
  bool InputHeld() const override { return hold_.Holding(); }

  // ProgressSink: the progress window shows once the operation has run for
  // the progress delay (about half a second), so quick ones show nothing.
  void OperationBegins(const std::string& name, int steps) override;
  bool StepBegins(int step) override;
  void OperationEnds(const ProgressEnd& end) override;

  // The progress window of the running operation, shown or not yet; nullptr
  // when none runs.
  ProgressWindow* Progress() const { return progress_; }
  void SetProgressDelay(std::chrono::milliseconds delay) { progressDelay_ = delay; }

  void SetMessageAnswerer(MessageAnswerer answerer) { messageAnswerer_ = std::move(answerer); }
  void SetFileAnswerer(FileAnswerer answerer) { fileAnswerer_ = std::move(answerer); }

  int BusyDepth() const { return busyDepth_; }
  // The window boxes are shown over: the topmost running window, or none.
  QWidget* Owner() const;

 private:
  void ShowProgress();
  // The busy cursor: the plain wait cursor, or the one with an arrow while
  // the progress window offers its Cancel.
  Qt::CursorShape BusyCursor() const;

  std::string title_;
  MessageAnswerer messageAnswerer_;
  FileAnswerer fileAnswerer_;
  int busyDepth_ = 0;
  std::vector<QWidget*> running_;  // modal windows, innermost last
  InputHold hold_;
  bool operationRunning_ = false;
  // Owned here; a QPointer, as its parent window could go first.
  QPointer<ProgressWindow> progress_;
  QElapsedTimer operationClock_;
  QTimer progressTimer_;
  std::chrono::milliseconds progressDelay_{500};
  PortThread portThread_;  // last: ends before what its jobs may use
};

}  // namespace norvane::ui
