#pragma once
// Operations of many exchanges (a table download, a transfer, a repeat) tell
// the user how far they are and hear of a cancel through a ProgressSink. The
// front ends implement it: the desktop shows "STEP n OF N" with a bar and
// Cancel, a scripted run writes one line when an operation starts and one when
// it ends. Header-only, so that the device link and the operations over it
// need nothing else of the dialog layer.
//
// A cancel is only ever seen between two exchanges: the step that runs when
// the user presses Cancel finishes (answered or timed out), and the next one
// is not started.

#include <cstdio>
#include <string>
#include <utility>

namespace norvane::ui {

// How an operation ended, for the progress display.
struct ProgressEnd {
  enum class Outcome {
    kCompleted,  // every step went through
    kFailed,     // `step` failed; the steps after it did not run
    kCancelled,  // the user cancelled before `step`; it did not run
  };
  Outcome outcome = Outcome::kCompleted;
  int step = 0;  // 1..steps (0: ended before its first step)
  int steps = 0;
};

class ProgressSink {
 public:
  virtual ~ProgressSink() = default;

  // An operation named `name` (capitals, as the program's texts) of `steps`
  // steps begins. Operations do not nest.
  virtual void OperationBegins(const std::string& name, int steps) = 0;
  // Step `step` (1..steps) is about to run. False when the user has asked to
  // cancel: the operation runs no further step of its own.
  virtual bool StepBegins(int step) = 0;
  virtual void OperationEnds(const ProgressEnd& end) = 0;
};

// A sink for callers that show nothing: never cancels.
class NoProgress final : public ProgressSink {
 public:
  void OperationBegins(const std::string&, int) override {}
  bool StepBegins(int) override { return true; }
  void OperationEnds(const ProgressEnd&) override {}
};

// One running operation, as its steps see it. Begins when made; ends once, by
// End() or when it goes out of scope. A sequence that runs part of a larger
// operation takes the larger operation's OperationProgress and counts its
// steps in it.
class OperationProgress {
 public:
  OperationProgress(ProgressSink& sink, std::string name, int steps)
      : sink_(sink), name_(std::move(name)), steps_(steps) {
    sink_.OperationBegins(name_, steps_);
  }
  ~OperationProgress() { End(); }
  OperationProgress(const OperationProgress&) = delete;
  OperationProgress& operator=(const OperationProgress&) = delete;

  // The next step is about to run. False when the user cancelled: that step
  // does not run, and the operation has ended as cancelled at it. Also false
  // once the operation has ended: nothing runs after End().
  bool Next() {
    if (ended_ || cancelled_) return false;
    ++step_;
    if (!sink_.StepBegins(step_)) cancelled_ = true;
    return !cancelled_;
  }
  // The step that just ran failed: the operation ends there.
  void Failed() { failed_ = true; }

  // Tells the sink how the operation ended (the desktop closes its progress
  // window). Call it before showing the messages that follow the operation.
  void End() {
    if (ended_) return;
    ended_ = true;
    ProgressEnd end;
    end.step = step_;
    end.steps = steps_;
    if (cancelled_) {
      end.outcome = ProgressEnd::Outcome::kCancelled;
    } else if (failed_ || step_ < steps_) {
      end.outcome = ProgressEnd::Outcome::kFailed;
    }
    sink_.OperationEnds(end);
  }

  int Step() const { return step_; }  // the step running, or the last one reached
  int Steps() const { return steps_; }

 private:
  ProgressSink& sink_;
  std::string name_;
  int steps_;
  int step_ = 0;
  bool cancelled_ = false;
  bool failed_ = false;
  bool ended_ = false;
};

// "STEP 17 OF 42": where a running operation is.
inline std::string StepText(int step, int steps) {
  char text[48];
  std::snprintf(text, sizeof text, "STEP %d OF %d", step, steps);
  return text;
}

// The one message after a cancelled operation: "CANCELLED AT STEP 17 OF 42".
// What the steps before it wrote stays written.
inline std::string CancelledText(int step, int steps) {
  return "CANCELLED AT " + StepText(step, steps);
}

}  // namespace norvane::ui
