// The command debug window against the simulated conditioner: each button's
// frame as sent, the groups without a choice, refused commands, the answers
// in the reply display, COEF SET, and the window as DEBUG opens it from the
// main window: no programming mode but its own.

#include "tools/debug_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/shell_fixture.h"
#include "tests/tools/service_window_fixture.h"

namespace norvane::tools::testing {
namespace {

const char kIrregular[] = "IRREGULAR RESPONSE RECEIVED";

struct WindowRun {
  std::vector<std::string> frames;
  std::vector<std::string> messages;
  std::string reply;  // the reply display when the window closes
};

// The window on `b`'s unit with `script`, then CANCEL. The transcript and the
// messages start empty.
WindowRun RunDebugWindow(Bench& b, const std::string& script) {
  b.device->Transcript().Clear();
  const std::size_t seen = b.platform.Messages().size();
  WindowRun run;
  DebugWindow window(b.run, b.link);
  b.Queue(script);
  QueueTextOf(b, 1054, run.reply);
  b.Queue("click 2\n");
  b.platform.RunModal(window);
  run.frames = b.Frames();
  run.messages.assign(b.platform.Messages().begin() + static_cast<long>(seen),
                      b.platform.Messages().end());
  return run;
}

TEST(DebugWindow, EachButtonSendsItsCommand) {
  Bench b;
  ASSERT_NO_FATAL_FAILURE(b.Connect("6123"));
  const struct {
    const char* script;
    std::vector<std::string> commands;
  } cases[] = {
      {"check 1015\nclick 1041", {"01F"}},
      {"check 1000\nclick 1041", {"010"}},
      {"check 1016\nclick 1042", {"020"}},
      {"check 1023\nclick 1042", {"027"}},
      {"set 1024 -200\nclick 1043", {"03-0000200"}},
      {"click 1043", {"03+0000000"}},  // an empty edit is 0
      {"set 1025 12abc\nclick 1044", {"04+0000012"}},
      {"check 1027\nclick 1045", {"051"}},
      {"check 1030\nclick 1045", {"054"}},
      {"set 1031 7\nclick 1046", {"0607"}},
      {"check 1034\nclick 1047", {"072"}},
      {"set 1035 60\nclick 1048", {"0860"}},
      {"set 1036 12abc\nclick 1050", {"10+0012"}},
      {"set 1037 -2047\nclick 1051", {"11-2047"}},
      {"check 1038\nclick 1053", {"131"}},
      {"check 1039\nclick 1053", {"132"}},
      {"check 1040\nclick 1053", {"133"}},
      {"click 1056", {"99"}},
      {"click 1055", {"9158205820582058205820"}},
      {"click 1049\nclick 1052", {}},                                      // "Button1": nothing
      {"check 1001\ncheck 1017\ncheck 1026\ncheck 1033\ncheck 1038", {}},  // choosing sends nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const WindowRun run = RunDebugWindow(b, std::string(c.script) + "\n");
    EXPECT_EQ(run.frames, FramesOf(c.commands));
    EXPECT_TRUE(run.messages.empty()) << ::testing::PrintToString(run.messages);
    EXPECT_EQ(run.reply, "");
  }
}

TEST(DebugWindow, GroupWithoutChoiceSaysNoSelectAndSendsNothing) {
  Bench b;
  ASSERT_NO_FATAL_FAILURE(b.Connect("6123"));
  const WindowRun run = RunDebugWindow(b,
                                       "click 1041\nanswer ok\nclick 1042\nanswer ok\nclick 1045\n"
                                       "answer ok\nclick 1047\nanswer ok\nclick 1053\nanswer ok\n");
  EXPECT_TRUE(run.frames.empty());
  EXPECT_EQ(run.messages, std::vector<std::string>(5, "No Select"));
}

TEST(DebugWindow, RefusedCommandShowsErrTest) {
  const struct {
    const char* model;
    const char* fault;  // empty: the unit refuses by itself
    const char* script;
    std::vector<std::string> commands;
    std::vector<std::string> messages;
  } cases[] = {
      {"6121", "", "check 1000\nclick 1041", {"010", "010", "010"}, {kIrregular, "ERR(TEST)"}},
      {"6123",
       "status=03:05",
       "check 1026\nclick 1045",
       {"050", "050", "050"},
       {kIrregular, "ERR(TEST)"}},
      {"6123",
       "status=02:10",
       "set 1036 5\nclick 1050",
       {"10+0005", "10+0005", "10+0005"},
       {kIrregular, "ERR(TEST)"}},
      // The programming start says nothing of its own; both access codes are tried.
      {"6123",
       "status=05:91",
       "click 1055",
       {"9158205820582058205820", "91733107550793350XNZLB", "9158205820582058205820",
        "91733107550793350XNZLB", "9158205820582058205820", "91733107550793350XNZLB"},
       {"ERR(TEST)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    Bench b;
    ASSERT_NO_FATAL_FAILURE(b.Connect(c.model));
    if (*c.fault != '\0') b.AddFault(c.fault);
    std::string answers;
    for (std::size_t i = 0; i < c.messages.size(); ++i) answers += "answer ok\n";
    const WindowRun run = RunDebugWindow(b, std::string(c.script) + "\n" + answers);
    EXPECT_EQ(run.frames, FramesOf(c.commands));
    EXPECT_EQ(run.messages, c.messages);
  }
}

TEST(DebugWindow, InformationAnswersGoIntoTheReplyDisplay) {
  Bench b;
  ASSERT_NO_FATAL_FAILURE(b.Connect("6123"));
  b.device->WithConditioner([](sim::Conditioner& unit) {
    ASSERT_TRUE(unit.SetField(sim::RecordField::kSerialNumber, "Z00042"));
  });

  EXPECT_EQ(RunDebugWindow(b, "click 1057\n").reply, "60006123-A01");

  b.run.StoredSettings = {};
  EXPECT_EQ(RunDebugWindow(b, "click 1058\n").reply,
            "6100"
            "6123-A01"
            "110"
            "205"
            "Z00042"
            "F01+0000000+0009000"
            "305002"
            "1+0000+0000"
            "0655458982+00000");
  EXPECT_EQ(b.run.StoredSettings.model, "6123-A01");  // "61:SET" keeps the record
  EXPECT_EQ(b.run.StoredSettings.serialNumber, "Z00042");

  // "62:MDL INFO" shows the event log viewer's text.
  EXPECT_EQ(Lines(RunDebugWindow(b, "click 1059\n").reply),
            (std::vector<std::string>{"Model : 6123 -A01",
                                      "Hardware version : 110",
                                      "Software version : 205",
                                      "Serial Number : Z00042",
                                      "",
                                      "LOG01: COMMAND         : PAUSE : SUCCESS :61",
                                      "LOG02: COMMAND         : PAUSE : SUCCESS :60",
                                      "LOG03: COMMAND         : PAUSE : SUCCESS :61",
                                      "LOG04: COMMAND         : RUN   : SUCCESS :91",
                                      "LOG05: EVENT           : INIT  ",
                                      "LOG06: ??? : ???   ",
                                      "LOG07: ??? : ???   ",
                                      "LOG08: ??? : ???   ",
                                      "LOG09: ??? : ???   ",
                                      "LOG10: ??? : ???   ",
                                      "LOG11: ??? : ???   ",
                                      "LOG12: ??? : ???   ",
                                      "LOG13: ??? : ???   ",
                                      "LOG14: ??? : ???   ",
                                      "LOG15: ??? : ???   ",
                                      "LOG16: ??? : ???   "}));

  const std::string coefficients =
      b.device->WithConditioner([](sim::Conditioner& unit) { return unit.Conversion().Report(); });
  const WindowRun run = RunDebugWindow(b, "click 1060\n");
  EXPECT_EQ(run.reply, "6300" + coefficients);
  EXPECT_EQ(run.reply.size(), 953u);
  EXPECT_EQ(run.frames, FramesOf({"63"}));
}

// A failed information command leaves the display and the record as they were.
TEST(DebugWindow, FailedInformationCommandChangesNothing) {
  Bench b;
  ASSERT_NO_FATAL_FAILURE(b.Connect("6123"));
  const SettingsRecord before = b.run.StoredSettings;
  b.Queue("click 1057\n");
  b.Inspect([&b](ui::HeadlessDialog&) { b.AddFault("status=03:any"); });
  const WindowRun run =
      RunDebugWindow(b, "click 1058\nanswer ok\nanswer ok\nclick 1059\nanswer ok\nanswer ok\n");
  EXPECT_EQ(run.reply, "60006123-A01");
  EXPECT_EQ(run.messages,
            (std::vector<std::string>{kIrregular, "ERR(TEST)", kIrregular, "ERR(TEST)"}));
  EXPECT_EQ(b.run.StoredSettings.serialNumber, before.serialNumber);
  EXPECT_EQ(b.run.StoredSettings.model, before.model);
}

// COEF SET opens the coefficient debug window on the same port.
TEST(DebugWindow, CoefSetOpensTheCoefficientDebugWindow) {
  Bench b;
  ASSERT_NO_FATAL_FAILURE(b.Connect("6123"));
  std::string first;
  b.Queue("click 1061\nexpect-window DIALOG\nclick 1128\n");
  QueueTextOf(b, 1000, first);
  const WindowRun run = RunDebugWindow(b, "click 2\nexpect-window DEBUG\n");
  EXPECT_EQ(run.frames, FramesOf({"63"}));
  EXPECT_EQ(first.size(), 16u);
  EXPECT_TRUE(run.messages.empty());
}

// DEBUG of the main window: the port is open, and programming mode comes
// only from the window's own "91:P STA" and ends with its "99:P END".
class DebugFromTheMainWindow : public app::testing::ShellFixture {};

TEST_F(DebugFromTheMainWindow, NoProgrammingModeButItsOwn) {
  windows = app::ProgramWindows();
  Run("click 1147\nexpect-window DEBUG\n"
      "check 1001\nclick 1041\nanswer ok\nanswer ok\n"
      "click 1055\nclick 1041\nclick 1056\nclick 2\n");
  EXPECT_EQ(Frames(), FramesOf({"011", "011", "011", "9158205820582058205820", "011", "99"}));
  EXPECT_EQ(platform.Messages(), (std::vector<std::string>{kIrregular, "ERR(TEST)"}));
  EXPECT_TRUE(PortClosed());
}

}  // namespace
}  // namespace norvane::tools::testing
