#pragma once
// A progress of the test's own for operations run without a window: counts
// the operations begun and cancels at one step, as the user's CANCEL would.

#include <string>

#include "ui/progress.h"

namespace norvane::testing {

class CancellingProgress final : public ui::ProgressSink {
 public:
  explicit CancellingProgress(int cancelAt = 0) : cancelAt_(cancelAt) {}
  void OperationBegins(const std::string&, int) override { ++begun; }
  bool StepBegins(int step) override { return step != cancelAt_; }
  void OperationEnds(const ui::ProgressEnd&) override {}

  int begun = 0;

 private:
  int cancelAt_;  // 0: never
};

}  // namespace norvane::testing
