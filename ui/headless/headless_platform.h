#pragma once
// The headless front end: windows run in memory, driven by a queue of script
// actions (see script.h), and everything a user would see is written into a
// transcript, one line per event:
//
//   > click 1042                                   an action, as written
//   window open: Norvane_V110
//   window closed: RZ6x21 CONFIGURATION DIALOG (2)
//   message: FAILED IN OPENING COM PORT [OK] -> OK (unqueued)
//   message: DO YOU WANT CONDITIONERS SET TO DEFAULT? [OK CANCEL] icon=question -> CANCEL
//   message: ERR(InputRange SPAN) [OK] icon=warning -> OK | reason: the span ...
//                                                   a reason beside the fixed text comes last
//   file open: CONFIGURATION FILE(*.rzd)|*.rzd|| -> /tmp/a.rzd
//   file save: COEFFICIENT FILE?(*.coef)|*.coef|| -> cancel
//   busy: 1                                         the busy depth after a change
//   progress: USER LINEARISATION TABLE, 42 steps    an operation of many steps began
//   progress end: USER LINEARISATION TABLE, cancelled at step 17 of 42
//                                                   ... and ended (completed 42 of 42,
//                                                   failed at step 5 of 42)
//   dump: ...                                       see HeadlessDialog::Dump
//   enter: default button 1 is disabled             an action that had no effect
//   click lost: the focus went to 1068
//   forced close: DIALOG                            the window ignored the end of the script
//
// A window opened from a handler takes the following actions until it
// closes; then its opener goes on with the rest. When the queue runs dry
// while a window is open, the window gets Escape (kIdCancel), and is ended
// with kIdCancel if it stays open.
//
// A message box takes its answer from an `answer` applied before it, else
// from the `answer` that follows in the queue (expect-message lines between
// them check its text, and are written after the message line). A file
// dialog does the same with `file`.
// Without one, Strict mode throws ScriptError with the box's text; Lenient
// mode (scripted runs) answers OK or cancels the file dialog and notes
// "(unqueued)". An operation of many steps takes a `cancel-at` the same way;
// without one it runs to its end.

#include <deque>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "ui/headless/headless_dialog.h"
#include "ui/headless/script.h"
#include "ui/platform.h"

namespace norvane::ui {

class HeadlessPlatform final : public Platform {
 public:
  enum class Mode { Strict, Lenient };

  explicit HeadlessPlatform(Mode mode = Mode::Strict);

  // Queues script lines; a line that is not an action throws ScriptError at
  // once and queues nothing of its script. Lines are numbered on from the
  // lines queued before, so one script queued whole keeps its own numbers.
  void Queue(const std::string& line);
  void QueueScript(const std::string& text);
  void QueueScript(std::istream& script);
  // Queues a step of the test's own, run with the window on top at its turn.
  void QueueCall(std::function<void(HeadlessDialog&)> step);
  size_t PendingActions() const { return queue_.size(); }

  const std::vector<std::string>& Transcript() const { return transcript_; }
  const std::vector<std::string>& Messages() const { return messages_; }  // texts, in order
  // The reason shown beside each of Messages(), "" where there was none.
  const std::vector<std::string>& Reasons() const { return reasons_; }
  int BusyDepth() const { return busyDepth_; }
  HeadlessDialog* Top() { return windows_.empty() ? nullptr : windows_.back(); }

  // Also writes every transcript line to `out` as it happens (nullptr: stop),
  // except the busy depth lines.
  void EchoTo(std::ostream* out) { echo_ = out; }
  void Record(const std::string& line);
  static bool IsBusyDepthLine(const std::string& line);

  // Platform.
  MessageResult ShowMessage(const std::string& text, MessageButtons buttons = MessageButtons::Ok,
                            MessageIcon icon = MessageIcon::None) override;
  MessageResult ShowMessageWithReason(const std::string& text, const std::string& reason,
                                      MessageButtons buttons, MessageIcon icon) override;
  void BeginBusy() override;
  void EndBusy() override;
  std::optional<std::string> ChooseFile(const FileDialogOptions& options) override;
  // ProgressSink: one transcript line when an operation begins, one when it
  // ends; a queued `cancel-at N` cancels it at step N.
  void OperationBegins(const std::string& name, int steps) override;
  bool StepBegins(int step) override;
  void OperationEnds(const ProgressEnd& end) override;
  // Throws ScriptError when an action cannot be applied; when the outermost
  // window closes with actions or answers left over, names the first of them.
  int RunModal(Window& window) override;

 private:
  void Apply(Action& action, HeadlessDialog& dialog);
  void ApplyToDialog(const Action& action, HeadlessDialog& dialog);
  void CloseAtEndOfQueue(HeadlessDialog& dialog);
  void CheckNothingLeft();
  // The queued answer for a box or dialog: one applied before, else the next
  // action when it is one. For message boxes (`checks` given) expect-message
  // lines just before that answer are taken along into `checks`.
  std::optional<Action> TakeAnswer(Verb verb, std::deque<Action>& applied,
                                   std::vector<Action>* checks);
  void QueueParsed(std::deque<Action>& parsed);

  Mode mode_;
  std::deque<Action> queue_;
  std::deque<Action> answers_;  // applied `answer` actions not yet used
  std::deque<Action> files_;    // applied `file` actions not yet used
  std::deque<Action> cancels_;  // applied `cancel-at` actions not yet used
  bool operationRunning_ = false;
  std::string operation_;  // the running operation's name
  int cancelAt_ = 0;       // its step to cancel at; 0: none
  int nextLine_ = 1;
  std::vector<HeadlessDialog*> windows_;
  std::vector<std::string> transcript_;
  std::vector<std::string> messages_;
  std::vector<std::string> reasons_;
  int busyDepth_ = 0;
  std::ostream* echo_ = nullptr;
};

}  // namespace norvane::ui
