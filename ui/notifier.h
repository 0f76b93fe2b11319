#pragma once
// What the device link needs from the user interface: a modal message box, a
// busy indication for the length of an exchange, and a place to run the waits
// on the line. The dialog layer's platform services implement it; tests supply
// a recording one.

#include <functional>
#include <string>

namespace norvane::ui {

enum class MessageButtons { Ok, OkCancel };
enum class MessageIcon { None, Stop, Information, Question, Warning };
enum class MessageResult { Ok, Cancel };

class Notifier {
 public:
  virtual ~Notifier() = default;

  // Shows a modal message box with the application title as caption.
  virtual MessageResult ShowMessage(const std::string& text,
                                    MessageButtons buttons = MessageButtons::Ok,
                                    MessageIcon icon = MessageIcon::None) = 0;

  // The same box with a reason beside the fixed text: what the program found
  // out about the cause (the device and the system's words, what came back
  // on the line, the span allowed ...). The text stays exactly as it is, so
  // whatever matches it still does; each front end shows the reason apart
  // from it. An empty reason is no reason. A front end without a place for
  // reasons shows the text alone.
  virtual MessageResult ShowMessageWithReason(const std::string& text,
                                              const std::string& /*reason*/, MessageButtons buttons,
                                              MessageIcon icon) {
    return ShowMessage(text, buttons, icon);
  }

  // Marks the program busy (the wait cursor) until the matching EndBusy.
  // Calls nest.
  virtual void BeginBusy() = 0;
  virtual void EndBusy() = 0;

  // Runs `wait` (calls into the serial port library that block until the line
  // answers or times out) to its end, and only then returns. Here it runs in
  // place. The desktop front end runs it on its port thread and keeps its
  // windows painting meanwhile, with the user's input held off, so `wait`
  // must touch nothing but the port and the data the caller handed it.
  virtual void RunBlocking(const std::function<void()>& wait) { wait(); }
};

// Holds the busy indication for the life of a scope.
class BusyScope {
 public:
  explicit BusyScope(Notifier& notifier) : notifier_(notifier) { notifier_.BeginBusy(); }
  ~BusyScope() { notifier_.EndBusy(); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  Notifier& notifier_;
};

}  // namespace norvane::ui
