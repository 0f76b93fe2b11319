// Operations of many steps: how OperationProgress tells a sink where an
// operation is and how it ended, and the headless front end's progress lines
// and cancel-at.

#include "ui/progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/test_window.h"
#include "ui/headless/headless_platform.h"

namespace norvane::ui {
namespace {

using Lines = std::vector<std::string>;

// Writes down what it is told and cancels at a chosen step.
class RecordingSink : public ProgressSink {
 public:
  explicit RecordingSink(int cancelAt = 0) : cancelAt_(cancelAt) {}
  void OperationBegins(const std::string& name, int steps) override {
    heard.push_back("begin " + name + " " + std::to_string(steps));
  }
  bool StepBegins(int step) override {
    heard.push_back("step " + std::to_string(step));
    return step != cancelAt_;
  }
  void OperationEnds(const ProgressEnd& end) override {
    const char* how[] = {"completed", "failed", "cancelled"};
    heard.push_back(std::string("end ") + how[static_cast<int>(end.outcome)] + " at " +
                    std::to_string(end.step) + " of " + std::to_string(end.steps));
  }
  Lines heard;

 private:
  int cancelAt_;
};

// Runs `steps` steps of an operation of three; `failAt` fails that step.
// Returns the steps that ran.
std::vector<int> RunSteps(ProgressSink& sink, int failAt) {
  std::vector<int> ran;
  OperationProgress progress(sink, "TEST RUN", 3);
  while (progress.Next()) {
    ran.push_back(progress.Step());
    if (progress.Step() == failAt) {
      progress.Failed();
      break;
    }
    if (progress.Step() == 3) break;
  }
  return ran;
}

TEST(OperationProgress, TellsEachStepAndHowItEnded) {
  struct Case {
    const char* what;
    int cancelAt;
    int failAt;
    std::vector<int> ran;
    Lines heard;
  };
  const Case cases[] = {
      {"every step",
       0,
       0,
       {1, 2, 3},
       {"begin TEST RUN 3", "step 1", "step 2", "step 3", "end completed at 3 of 3"}},
      {"the last step fails",
       0,
       3,
       {1, 2, 3},
       {"begin TEST RUN 3", "step 1", "step 2", "step 3", "end failed at 3 of 3"}},
      {"the first step fails", 0, 1, {1}, {"begin TEST RUN 3", "step 1", "end failed at 1 of 3"}},
      {"cancelled before the second step",
       2,
       0,
       {1},
       {"begin TEST RUN 3", "step 1", "step 2", "end cancelled at 2 of 3"}},
      {"cancelled before the first step",
       1,
       0,
       {},
       {"begin TEST RUN 3", "step 1", "end cancelled at 1 of 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingSink sink(c.cancelAt);
    EXPECT_EQ(RunSteps(sink, c.failAt), c.ran);
    EXPECT_EQ(sink.heard, c.heard);
  }
}

TEST(OperationProgress, EndsOnceAndRunsNothingAfterwards) {
  RecordingSink sink;
  {
    OperationProgress progress(sink, "TEST RUN", 3);
    ASSERT_TRUE(progress.Next());
    progress.End();
    progress.End();
    EXPECT_FALSE(progress.Next()) << "nothing runs once the operation has ended";
    EXPECT_EQ(progress.Step(), 1);
  }  // and not again when it goes out of scope
  EXPECT_EQ(sink.heard, (Lines{"begin TEST RUN 3", "step 1", "end failed at 1 of 3"}));

  RecordingSink cancelling(1);
  OperationProgress progress(cancelling, "TEST RUN", 3);
  EXPECT_FALSE(progress.Next());
  EXPECT_FALSE(progress.Next()) << "no step after a cancel";
  EXPECT_EQ(cancelling.heard, (Lines{"begin TEST RUN 3", "step 1"}));
}

// START (1042) runs an operation of three steps and writes the steps that
// ran into 1024.
class OperationWindow : public testing::RecordingWindow {
 public:
  OperationWindow() {
    onCommand = [this](Dialog& d, int id) {
      if (id != 1042) {
        Window::OnCommand(d, id);
        return;
      }
      std::string ran;
      OperationProgress progress(d.platform(), "TEST RUN", 3);
      while (progress.Next()) {
        ran += std::to_string(progress.Step());
        if (progress.Step() == 3) break;
      }
      progress.End();
      d.SetText(1024, ran);
    };
  }
};

Lines ProgressLines(const Lines& transcript) {
  Lines lines;
  for (const std::string& line : transcript) {
    if (line.rfind("progress", 0) == 0 || line.rfind("cancel-at", 0) == 0) lines.push_back(line);
  }
  return lines;
}

TEST(HeadlessProgress, OneLineAtEachEndAndCancelAtTheScriptsStep) {
  struct Case {
    const char* script;
    HeadlessPlatform::Mode mode;
    const char* ran;
    Lines lines;
  };
  const Case cases[] = {
      {"click 1042",
       HeadlessPlatform::Mode::Strict,
       "123",
       {"progress: TEST RUN, 3 steps", "progress end: TEST RUN, completed 3 of 3"}},
      {"cancel-at 2\nclick 1042",
       HeadlessPlatform::Mode::Strict,
       "1",
       {"progress: TEST RUN, 3 steps", "progress end: TEST RUN, cancelled at step 2 of 3"}},
      // Taken from the queue when the operation begins, like an answer.
      {"click 1042\ncancel-at 3",
       HeadlessPlatform::Mode::Strict,
       "12",
       {"progress: TEST RUN, 3 steps", "progress end: TEST RUN, cancelled at step 3 of 3"}},
      {"cancel-at 1\nclick 1042\nclick 1042",
       HeadlessPlatform::Mode::Strict,
       "123",  // the second run has no cancel-at of its own
       {"progress: TEST RUN, 3 steps", "progress end: TEST RUN, cancelled at step 1 of 3",
        "progress: TEST RUN, 3 steps", "progress end: TEST RUN, completed 3 of 3"}},
      {"cancel-at 4\nclick 1042",
       HeadlessPlatform::Mode::Lenient,
       "123",
       {"progress: TEST RUN, 3 steps", "cancel-at not reached: \"TEST RUN\" has only 3 steps",
        "progress end: TEST RUN, completed 3 of 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    HeadlessPlatform platform(c.mode);
    OperationWindow window;
    platform.QueueScript(c.script);
    std::string ran;
    platform.QueueCall([&ran](HeadlessDialog& d) { ran = d.Text(1024); });
    platform.RunModal(window);
    EXPECT_EQ(ran, c.ran);
    EXPECT_EQ(ProgressLines(platform.Transcript()), c.lines);
  }
}

TEST(HeadlessProgress, StrictScriptsRefuseACancelThatCannotHappen) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"cancel-at 4\nclick 1042", "line 1: cancel-at 4: \"TEST RUN\" has only 3 steps"},
      {"cancel-at 2", "line 1: cancel-at 2: no operation of many steps came for this"},
  };
  for (const Case& c : cases) {
    HeadlessPlatform platform;
    OperationWindow window;
    platform.QueueScript(c.script);
    try {
      platform.RunModal(window);
      ADD_FAILURE() << "no error for " << c.script;
    } catch (const ScriptError& error) {
      EXPECT_STREQ(error.what(), c.error);
    }
  }
}

}  // namespace
}  // namespace norvane::ui
