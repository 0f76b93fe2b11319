#pragma once
// The action language of the headless front end: one action per line, what a
// user would do to the window on top (click, type, pick, press a key) plus
// answers for message boxes and file dialogs and a few checks.
//
//   click ID            push button, radio button or check box
//   check ID            radio button or check box (the same click)
//   set ID TEXT         type TEXT into an edit or a combo box's edit field
//   focus ID            move the focus to a control
//   leave ID            the control with the focus loses it; it moves nowhere
//   select ID N         pick entry N (from 0) of a list or combo box
//   drop ID             open a combo box's drop-down list (the window may refill it)
//   spin ID up|down     one click on a spin control's arrow
//   enter | escape | close
//   menu ID             a menu bar or system menu command
//   answer ok|cancel    the answer for the next message box
//   file PATH|cancel    the answer for the next file dialog
//   cancel-at N         the next operation of many steps is cancelled when it
//                       reaches step N (from 1): step N is not run
//   dump                every control's state into the transcript
//   expect-window TITLE the window on top has this title
//   expect-message TEXT the last message shown had this text
//
// Blank lines and lines starting with '#' are skipped.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace norvane::ui {

class HeadlessDialog;

// An action that cannot be read or applied, an unexpected message box or file
// dialog, or a failed expectation. Tied to a script line when one is known:
// "line 7: click 1163: control 1163 is disabled".
class ScriptError : public std::runtime_error {
 public:
  explicit ScriptError(const std::string& reason);
  ScriptError(int line, const std::string& source, const std::string& reason);

  int line() const { return line_; }  // 0 when not tied to a line
  const std::string& reason() const { return reason_; }

 private:
  int line_ = 0;
  std::string reason_;
};

enum class Verb {
  Click,
  Check,
  Set,
  Focus,
  Leave,
  Select,
  DropDown,
  Spin,
  Enter,
  Escape,
  Close,
  Menu,
  Answer,
  File,
  CancelAt,
  Dump,
  ExpectWindow,
  ExpectMessage,
  Call,  // a test's own step, queued from C++
};

struct Action {
  Verb verb = Verb::Dump;
  int line = 0;         // where it was written, for messages
  std::string source;   // the line as written, without leading blanks
  int id = 0;           // control or menu command
  int index = 0;        // select: entry position; cancel-at: the step
  bool up = false;      // spin: direction
  bool cancel = false;  // answer cancel, file cancel
  std::string text;     // set, file, expect-window, expect-message
  std::function<void(HeadlessDialog&)> call;
};

// The words of every action, in the order above, for the program's help.
std::vector<std::string> ScriptVerbNames();

// Reads one script line. Nothing for blank and comment lines; a ScriptError
// tied to `lineNumber` for a line that is not an action.
std::optional<Action> ParseScriptLine(const std::string& line, int lineNumber);

}  // namespace norvane::ui
