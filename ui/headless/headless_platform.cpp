#include "ui/headless/headless_platform.h"

#include <filesystem>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "ui/file_filter.h"
#include "ui/headless/transcript_text.h"

namespace norvane::ui {
namespace {

const char* IconName(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Stop:
      return "stop";
    case MessageIcon::Information:
      return "information";
    case MessageIcon::Question:
      return "question";
    case MessageIcon::Warning:
      return "warning";
    case MessageIcon::None:
      break;
  }
  return "";
}

// Keeps the stack of open windows right when a handler throws.
class OpenWindow {
 public:
  OpenWindow(std::vector<HeadlessDialog*>& windows, HeadlessDialog& dialog) : windows_(windows) {
    windows_.push_back(&dialog);
  }
  ~OpenWindow() { windows_.pop_back(); }
  OpenWindow(const OpenWindow&) = delete;
  OpenWindow& operator=(const OpenWindow&) = delete;

 private:
  std::vector<HeadlessDialog*>& windows_;
};

}  // namespace

HeadlessPlatform::HeadlessPlatform(Mode mode) : mode_(mode) {}

// ---- Queue -------------------------------------------------------------------

void HeadlessPlatform::Queue(const std::string& line) {
  std::deque<Action> parsed;
  if (std::optional<Action> action = ParseScriptLine(line, nextLine_)) {
    parsed.push_back(std::move(*action));
  }
  ++nextLine_;
  QueueParsed(parsed);
}

void HeadlessPlatform::QueueScript(const std::string& text) {
  std::istringstream script(text);
  QueueScript(script);
}

void HeadlessPlatform::QueueScript(std::istream& script) {
  std::deque<Action> parsed;
  int line = nextLine_;
  std::string text;
  while (std::getline(script, text)) {
    if (std::optional<Action> action = ParseScriptLine(text, line)) {
      parsed.push_back(std::move(*action));
    }
    ++line;
  }
  nextLine_ = line;
  QueueParsed(parsed);
}

void HeadlessPlatform::QueueParsed(std::deque<Action>& parsed) {
  for (Action& action : parsed) queue_.push_back(std::move(action));
}

void HeadlessPlatform::QueueCall(std::function<void(HeadlessDialog&)> step) {
  Action action;
  action.verb = Verb::Call;
  action.source = "(test step)";
  action.call = std::move(step);
  queue_.push_back(std::move(action));
}

void HeadlessPlatform::Record(const std::string& line) {
  transcript_.push_back(line);
  if (echo_ != nullptr && !IsBusyDepthLine(line)) *echo_ << line << std::endl;
}

// The busy depth changes twice for every exchange: worth keeping for tests,
// noise for a reader of a scripted run, which shows only what a user sees.
bool HeadlessPlatform::IsBusyDepthLine(const std::string& line) {
  return line.rfind("busy: ", 0) == 0 && line != "busy: end without begin";
}

// ---- Windows -----------------------------------------------------------------

int HeadlessPlatform::RunModal(Window& window) {
  auto dialog = std::make_unique<HeadlessDialog>(*this, window);
  {
    OpenWindow open(windows_, *dialog);
    Record("window open: " + EscapeForTranscript(dialog->Title()));
    window.OnInit(*dialog);
    while (!dialog->Ended()) {
      if (queue_.empty()) {
        CloseAtEndOfQueue(*dialog);
        break;
      }
      Action action = std::move(queue_.front());
      queue_.pop_front();
      Apply(action, *dialog);
    }
    Record("window closed: " + EscapeForTranscript(dialog->Title()) + " (" +
           std::to_string(dialog->Result()) + ")");
  }
  if (windows_.empty()) CheckNothingLeft();
  return dialog->Result();
}

void HeadlessPlatform::CloseAtEndOfQueue(HeadlessDialog& dialog) {
  try {
    dialog.UserEscape();
  } catch (const ScriptError& error) {
    if (error.line() != 0) throw;
    throw ScriptError("at the end of the script, escape in \"" + dialog.Title() +
                      "\": " + error.reason());
  }
  if (!dialog.Ended()) {
    Record("forced close: " + EscapeForTranscript(dialog.Title()));
    dialog.End(kIdCancel);
  }
}

void HeadlessPlatform::CheckNothingLeft() {
  if (!queue_.empty()) {
    const Action& next = queue_.front();
    throw ScriptError(next.line, next.source, "no window open");
  }
  if (!answers_.empty()) {
    const Action& unused = answers_.front();
    throw ScriptError(unused.line, unused.source, "no message box came for this answer");
  }
  if (!files_.empty()) {
    const Action& unused = files_.front();
    throw ScriptError(unused.line, unused.source, "no file dialog came for this answer");
  }
  if (!cancels_.empty()) {
    const Action& unused = cancels_.front();
    throw ScriptError(unused.line, unused.source, "no operation of many steps came for this");
  }
}

void HeadlessPlatform::Apply(Action& action, HeadlessDialog& dialog) {
  if (action.verb != Verb::Call) Record("> " + EscapeForTranscript(action.source));
  try {
    ApplyToDialog(action, dialog);
  } catch (const ScriptError& error) {
    if (error.line() != 0 || action.verb == Verb::Call) throw;
    throw ScriptError(action.line, action.source, error.reason());
  }
}

void HeadlessPlatform::ApplyToDialog(const Action& action, HeadlessDialog& dialog) {
  switch (action.verb) {
    case Verb::Click:
      return dialog.UserClick(action.id);
    case Verb::Check:
      return dialog.UserCheck(action.id);
    case Verb::Set:
      return dialog.UserType(action.id, action.text);
    case Verb::Focus:
      return dialog.UserFocus(action.id);
    case Verb::Leave:
      return dialog.UserLeave(action.id);
    case Verb::Select:
      return dialog.UserSelect(action.id, action.index);
    case Verb::DropDown:
      return dialog.UserDropDown(action.id);
    case Verb::Spin:
      return dialog.UserSpin(action.id, action.up);
    case Verb::Enter:
      return dialog.UserEnter();
    case Verb::Escape:
      return dialog.UserEscape();
    case Verb::Close:
      return dialog.UserClose();
    case Verb::Menu:
      return dialog.UserMenu(action.id);
    case Verb::Answer:
      answers_.push_back(action);
      return;
    case Verb::File:
      files_.push_back(action);
      return;
    case Verb::CancelAt:
      cancels_.push_back(action);
      return;
    case Verb::Dump:
      for (const std::string& line : dialog.Dump()) Record(line);
      return;
    case Verb::ExpectWindow:
      if (dialog.Title() != action.text) {
        throw ScriptError("the window on top is \"" + dialog.Title() + "\"");
      }
      return;
    case Verb::ExpectMessage:
      if (messages_.empty()) throw ScriptError("no message has been shown");
      if (messages_.back() != action.text) {
        throw ScriptError("the last message was \"" + EscapeForTranscript(messages_.back()) + "\"");
      }
      return;
    case Verb::Call:
      action.call(dialog);
      return;
  }
}

// ---- Message boxes, file dialogs, busy ---------------------------------------

std::optional<Action> HeadlessPlatform::TakeAnswer(Verb verb, std::deque<Action>& applied,
                                                   std::vector<Action>* checks) {
  if (!applied.empty()) {
    Action answer = std::move(applied.front());
    applied.pop_front();
    return answer;
  }
  while (checks != nullptr && !queue_.empty() && queue_.front().verb == Verb::ExpectMessage) {
    checks->push_back(std::move(queue_.front()));
    queue_.pop_front();
  }
  if (!queue_.empty() && queue_.front().verb == verb) {
    Action answer = std::move(queue_.front());
    queue_.pop_front();
    return answer;
  }
  return std::nullopt;
}

MessageResult HeadlessPlatform::ShowMessage(const std::string& text, MessageButtons buttons,
                                            MessageIcon icon) {
  return ShowMessageWithReason(text, "", buttons, icon);
}

MessageResult HeadlessPlatform::ShowMessageWithReason(const std::string& text,
                                                      const std::string& reason,
                                                      MessageButtons buttons, MessageIcon icon) {
  messages_.push_back(text);
  reasons_.push_back(reason);
  std::string line = "message: " + EscapeForTranscript(text) +
                     (buttons == MessageButtons::OkCancel ? " [OK CANCEL]" : " [OK]");
  if (icon != MessageIcon::None) line += std::string(" icon=") + IconName(icon);

  std::vector<Action> checks;
  const std::optional<Action> answer = TakeAnswer(Verb::Answer, answers_, &checks);
  MessageResult result = MessageResult::Ok;
  std::optional<ScriptError> failure;
  if (!answer) {
    if (mode_ == Mode::Strict) {
      line += " -> unanswered";
      failure = ScriptError("unexpected message box: " + EscapeForTranscript(text));
    } else {
      line += " -> OK (unqueued)";
    }
  } else if (answer->cancel && buttons != MessageButtons::OkCancel) {
    line += " -> unanswered";
    failure =
        ScriptError(answer->line, answer->source,
                    "the message box \"" + EscapeForTranscript(text) + "\" has no Cancel button");
  } else {
    result = answer->cancel ? MessageResult::Cancel : MessageResult::Ok;
    line += answer->cancel ? " -> CANCEL" : " -> OK";
  }
  // After everything the line said before reasons came, so that what matches
  // the text and the answer still does.
  if (!reason.empty()) line += " | reason: " + EscapeForTranscript(reason);
  Record(line);
  // Checks written right after the action that shows the box are read here,
  // while it is open; they check the same text as they would after it.
  for (const Action& check : checks) {
    Record("> " + EscapeForTranscript(check.source));
    if (check.text != text) {
      throw ScriptError(check.line, check.source,
                        "the message is \"" + EscapeForTranscript(text) + "\"");
    }
  }
  if (failure) throw *failure;
  return result;
}

std::optional<std::string> HeadlessPlatform::ChooseFile(const FileDialogOptions& options) {
  const std::string line = std::string(options.save ? "file save: " : "file open: ") +
                           EscapeForTranscript(options.filter);
  const std::optional<Action> answer = TakeAnswer(Verb::File, files_, nullptr);
  if (!answer) {
    if (mode_ == Mode::Strict) {
      Record(line + " -> unanswered");
      throw ScriptError(std::string("unexpected file ") + (options.save ? "save" : "open") +
                        " dialog: " + EscapeForTranscript(options.filter));
    }
    Record(line + " -> cancel (unqueued)");
    return std::nullopt;
  }
  if (answer->cancel) {
    Record(line + " -> cancel");
    return std::nullopt;
  }
  namespace fs = std::filesystem;
  const std::string chosen =
      fs::absolute(ApplyDefaultExtension(answer->text, options.defaultExtension)).string();
  if (!options.save && options.mustExist && !fs::exists(chosen)) {
    Record(line + " -> unanswered");
    throw ScriptError(answer->line, answer->source, "the file " + chosen + " does not exist");
  }
  Record(line + " -> " + EscapeForTranscript(chosen));
  return chosen;
}

void HeadlessPlatform::OperationBegins(const std::string& name, int steps) {
  if (operationRunning_) throw std::logic_error("operation \"" + name + "\" inside another");
  operationRunning_ = true;
  operation_ = name;
  Record("progress: " + EscapeForTranscript(name) + ", " + std::to_string(steps) + " steps");
  const std::optional<Action> cancel = TakeAnswer(Verb::CancelAt, cancels_, nullptr);
  cancelAt_ = cancel ? cancel->index : 0;
  if (cancel && cancelAt_ > steps) {
    const std::string reason =
        "\"" + EscapeForTranscript(name) + "\" has only " + std::to_string(steps) + " steps";
    if (mode_ == Mode::Strict) throw ScriptError(cancel->line, cancel->source, reason);
    Record("cancel-at not reached: " + reason);
  }
}

bool HeadlessPlatform::StepBegins(int step) {
  if (cancelAt_ == 0 || step < cancelAt_) return true;
  cancelAt_ = 0;
  return false;
}

void HeadlessPlatform::OperationEnds(const ProgressEnd& end) {
  std::string how;
  switch (end.outcome) {
    case ProgressEnd::Outcome::kCompleted:
      how = "completed " + std::to_string(end.step) + " of ";
      break;
    case ProgressEnd::Outcome::kFailed:
      how = "failed at step " + std::to_string(end.step) + " of ";
      break;
    case ProgressEnd::Outcome::kCancelled:
      how = "cancelled at step " + std::to_string(end.step) + " of ";
      break;
  }
  Record("progress end: " + EscapeForTranscript(operation_) + ", " + how +
         std::to_string(end.steps));
  operationRunning_ = false;
  operation_.clear();
  cancelAt_ = 0;
}

void HeadlessPlatform::BeginBusy() {
  Record("busy: " + std::to_string(++busyDepth_));
}

void HeadlessPlatform::EndBusy() {
  if (busyDepth_ == 0) {
    Record("busy: end without begin");
    return;
  }
  Record("busy: " + std::to_string(--busyDepth_));
}

}  // namespace norvane::ui
