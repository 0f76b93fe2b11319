#include "ui/headless/run_script.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/ui/test_window.h"

namespace norvane::ui {
namespace {

using testing::RecordingWindow;

TEST(RunScript, ScriptThatRunsToItsEndExitsZero) {
  HeadlessPlatform platform(HeadlessPlatform::Mode::Lenient);
  std::ostringstream out;
  platform.EchoTo(&out);
  RecordingWindow window;
  window.onCommand = [](Dialog& d, int id) {
    if (id == 1042) d.platform().ShowMessage("FAILED IN OPENING COM PORT");
    if (id == 2) d.End(2);
  };
  std::istringstream script(
      "# START without a conditioner\n"
      "set 1137 COM7\n"
      "click 1042\n"
      "\n"
      "expect-message FAILED IN OPENING COM PORT\n"
      "click 2\n");
  const ScriptOutcome outcome = RunScript(script, platform, window);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.error, "");
  EXPECT_EQ(out.str(),
            "window open: TEST WINDOW\n"
            "> set 1137 COM7\n"
            "> click 1042\n"
            "message: FAILED IN OPENING COM PORT [OK] -> OK (unqueued)\n"
            "> expect-message FAILED IN OPENING COM PORT\n"
            "> click 2\n"
            "window closed: TEST WINDOW (2)\n");
}

TEST(RunScript, LineThatCannotBeAppliedStopsTheRunWithItsNumber) {
  struct Case {
    const char* script;
    const char* error;
    size_t transcriptLines;  // nothing runs when the script does not read
  };
  const Case cases[] = {
      {"focus 1024\nclick 1163\nclick 1042", "line 2: click 1163: control 1163 is disabled", 3},
      {"focus 1024\n\nleave 1024\nleave 1024",
       "line 4: leave 1024: control 1024 does not have the "
       "focus (nothing has)",
       4},
      {"focus 1024\nclick 2\nclick 1042", "line 3: click 1042: no window open", 4},
      {"focus 1024\nclik 1042", "line 2: clik 1042: unknown action \"clik\"", 0},
      // Control characters of a broken script reach the terminal as escapes.
      {"\x1b[2Jclick\t1", "line 1: \\x1B[2Jclick\\t1: unknown action \"\\x1B[2Jclick\"", 0},
  };
  for (const Case& c : cases) {
    HeadlessPlatform platform(HeadlessPlatform::Mode::Lenient);
    RecordingWindow window;
    std::istringstream script(c.script);
    const ScriptOutcome outcome = RunScript(script, platform, window);
    EXPECT_EQ(outcome.exitCode, 1) << c.script;
    EXPECT_EQ(outcome.error, c.error);
    EXPECT_EQ(platform.Transcript().size(), c.transcriptLines) << c.script;
  }
}

}  // namespace
}  // namespace norvane::ui
