// START, DEBUG, FACTORY and TRANSFER against the simulated conditioner: what
// crossed the line, what the user saw, and the state they leave behind.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "link/commands.h"
#include "sim/faults.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/files.h"
#include "tests/support/programmed_unit.h"

namespace norvane::app::testing {
namespace {

const std::string kProgrammingFrame = "9158205820582058205820FE9A\r";
const std::string kSettingsFrame = "616BB1\r";
const std::string kModelFrame = "607B90\r";
const std::string kEndFrame = "99FA87\r";

sim::FaultRule Refuse(const std::string& code) {
  sim::FaultRule rule;
  rule.kind = sim::FaultKind::kStatus;
  rule.code = code;
  return rule;
}

// A window step that asks the conditioner for its model, to show that the
// port is open and programming mode runs around the window.
void AskModel(WindowContext& context, ui::Dialog&) {
  EXPECT_EQ(context.link.CurrentModelNumber, 0);
  EXPECT_EQ(RequestModel(context.link), 0);
}

TEST_F(ShellFixture, StartWithoutWindowIdentifiesAndEndsProgramming) {
  Run("click 1042");
  EXPECT_EQ(Frames(), (std::vector<std::string>{kProgrammingFrame, kSettingsFrame, kEndFrame}));
  EXPECT_TRUE(platform.Messages().empty());
  EXPECT_EQ(state.StoredSettings.model, "6121-A01");
  EXPECT_EQ(state.StoredSettings.serialNumber, "124001");
  EXPECT_EQ(link.PortName, conditioner.DevicePath());
  EXPECT_EQ(link.CurrentModelNumber, 0);
  EXPECT_TRUE(PortClosed());
}

TEST_F(ShellFixture, StartOpensTheWindowOfTheFamilyBetweenSettingsAndEnd) {
  for (const char* family : {"50", "22", "23", "24"}) AddWindow(family);
  state.SettingsWritten = true;  // cleared by START before the window opens
  state.LastCoefficientFile = "old.rzf";
  AddWindow("21", [](WindowContext& context, ui::Dialog& dialog) {
    EXPECT_EQ(context.state.StoredSettings.FamilyCode(), "21");
    EXPECT_FALSE(context.state.SettingsWritten);
    EXPECT_TRUE(context.state.LastCoefficientFile.empty());
    AskModel(context, dialog);
  });
  Run("click 1042\nexpect-window WINDOW 21\nescape");
  EXPECT_EQ(Frames(),
            (std::vector<std::string>{kProgrammingFrame, kSettingsFrame, kModelFrame, kEndFrame}));
  EXPECT_TRUE(Saw("window closed: WINDOW 21 (2)"));
  EXPECT_TRUE(PortClosed());
}

TEST_F(ShellFixture, FamilyWithoutWindowStillEndsProgramming) {
  for (const char* family : {"50", "21", "22", "23", "24"}) AddWindow(family);
  conditioner.WithConditioner(
      [](sim::Conditioner& unit) { return unit.SetField(sim::RecordField::kModel, "6199-A01"); });
  Run("click 1042");
  EXPECT_EQ(Codes(), (std::vector<std::string>{"91", "61", "99"}));
  EXPECT_EQ(state.StoredSettings.FamilyCode(), "99");
  for (const std::string& line : platform.Transcript()) {
    EXPECT_EQ(line.find("window open: WINDOW"), std::string::npos) << line;
  }
}

TEST_F(ShellFixture, RefusedProgrammingStartStopsAfterIrregularResponse) {
  conditioner.AddFault(Refuse("91"));
  AddWindow("21");
  Run("click 1042\nanswer ok");
  // Three tries of both access codes, each followed by a reopened port.
  EXPECT_EQ(Codes(), std::vector<std::string>(6, "91"));
  EXPECT_EQ(Frames()[1].substr(0, 22), "91733107550793350XNZLB");
  EXPECT_EQ(platform.Messages(), std::vector<std::string>{"IRREGULAR RESPONSE RECEIVED"});
  EXPECT_EQ(platform.Reasons(),
            std::vector<std::string>{conditioner.DevicePath() +
                                     ": command 91 (programming start, both access codes), 3 "
                                     "tries: the conditioner refused it with status 01: unknown "
                                     "command code."});
  EXPECT_EQ(link.CurrentModelNumber, 0);
  EXPECT_TRUE(PortClosed());
}

TEST_F(ShellFixture, FailedSettingsRequestRestartsProgrammingOnEveryTryAndSendsNoEnd) {
  conditioner.AddFault(Refuse("61"));
  Run("click 1042\nanswer ok");
  EXPECT_EQ(Codes(), (std::vector<std::string>{"91", "61", "91", "61", "91", "61", "91"}));
  EXPECT_EQ(platform.Messages(), std::vector<std::string>{"IRREGULAR RESPONSE RECEIVED"});
  EXPECT_TRUE(PortClosed());
}

// The line pulled out while START identifies the unit (the adapter unplugged:
// its device name goes with it). The first reopen that finds no port ends
// START at once with two boxes, not one for every try, long before the three
// tries' time-outs (9 s and more) would have run out.
struct PulledLine {
  const char* name;
  std::vector<const char*> faults;
  std::vector<std::string> messages;
  const char* lastReason;  // beside the second message, after the port's name
};

void PrintTo(const PulledLine& line, std::ostream* out) {
  *out << line.name;
}

class LinePulledDuringStart : public ShellFixture,
                              public ::testing::WithParamInterface<PulledLine> {};

TEST_P(LinePulledDuringStart, EndsAtOnceWithTwoMessages) {
  const norvane::testing::TempFolder folder;
  conditioner.Stop();
  conditioner.SetLinkPath(folder.Path("conditioner"));
  ASSERT_EQ(conditioner.Start(), 0);
  state.PortList = {conditioner.LinkPath()};
  for (const char* fault : GetParam().faults) {
    ASSERT_NO_FATAL_FAILURE(norvane::testing::AddFault(conditioner, fault));
  }

  const auto began = std::chrono::steady_clock::now();
  Run("click 1042\nanswer ok\nanswer ok\nexpect-window Norvane_V110");
  const auto took = std::chrono::steady_clock::now() - began;

  EXPECT_EQ(platform.Messages(), GetParam().messages);
  // The reopen found no device; the exchange's tries ended at the first.
  ASSERT_EQ(platform.Reasons().size(), 2u);
  EXPECT_EQ(platform.Reasons()[0].rfind(conditioner.LinkPath() + ": no such device", 0), 0u)
      << platform.Reasons()[0];
  EXPECT_EQ(platform.Reasons()[1], conditioner.LinkPath() + GetParam().lastReason);
  EXPECT_LT(took, std::chrono::seconds(3));
  EXPECT_EQ(link.CurrentModelNumber, 0);
  EXPECT_TRUE(PortClosed());
}

INSTANTIATE_TEST_SUITE_P(
    Start, LinePulledDuringStart,
    ::testing::Values(PulledLine{"DuringProgrammingStart",
                                 {"hang-up:91:1"},
                                 {"FAILED IN OPENING COM PORT", "IRREGULAR RESPONSE RECEIVED"},
                                 ": command 91 (programming start, both access codes), 1 try: "
                                 "the frame could not be sent (the line is gone, or the port "
                                 "refused it)."},
                      PulledLine{"DuringSettingsRequest",
                                 {"hang-up:61:1"},
                                 {"FAILED IN OPENING COM PORT",
                                  "COMMUNICATION TIME OUT. CHECK CONNECTION"},
                                 ": command 61, 1 try: nothing came back."},
                      // "61" refused, the port reopened, and the line pulled during the
                      // programming start that follows: its reopen fails, and so does the
                      // request, without a try on the closed port.
                      PulledLine{"DuringTheRestartAfterAFailedTry",
                                 {"status=03:61:1", "hang-up:91:2"},
                                 {"FAILED IN OPENING COM PORT", "IRREGULAR RESPONSE RECEIVED"},
                                 ": command 61, 1 try: the conditioner refused it with status 03: "
                                 "value out of range, or a code this model line does not have."}),
    [](const ::testing::TestParamInfo<PulledLine>& info) { return info.param.name; });

TEST_F(ShellFixture, FactoryReadsSettingsAroundItsWindow) {
  AddWindow(kFactoryWindow, AskModel);
  Run("click 1150\nexpect-window WINDOW FACTORY\nescape");
  EXPECT_EQ(Frames(),
            (std::vector<std::string>{kProgrammingFrame, kSettingsFrame, kModelFrame, kEndFrame}));
  EXPECT_EQ(state.StoredSettings.model, "6121-A01");
  EXPECT_TRUE(PortClosed());
}

TEST_F(ShellFixture, DebugAndTransferLeaveTheLineToTheirWindows) {
  for (const char* key : {kDebugWindow, kTransferWindow}) {
    AddWindow(
        key, [](WindowContext& context, ui::Dialog&) { EXPECT_EQ(RequestModel(context.link), 0); });
  }
  Run("click 1147\nescape\nclick 1155\nescape");
  EXPECT_EQ(Frames(), (std::vector<std::string>{kModelFrame, kModelFrame}));
  EXPECT_EQ(link.PortName, conditioner.DevicePath());
  EXPECT_TRUE(PortClosed());
}

TEST_F(ShellFixture, ActionsWithoutTheirWindowSendOnlyTheirOwnFrames) {
  struct Case {
    const char* click;
    std::vector<std::string> codes;
  };
  const Case cases[] = {
      {"click 1147", {}},
      {"click 1155", {}},
      {"click 1150", {"91", "61", "99"}},
  };
  for (const Case& c : cases) {
    conditioner.Transcript().Clear();
    Run(c.click);
    EXPECT_EQ(Codes(), c.codes) << c.click;
    EXPECT_TRUE(PortClosed()) << c.click;
  }
}

// PREVIOUS after START follows what the configuration window wrote; after
// TRANSFER it is only ever enabled.
TEST_F(ShellFixture, PreviousFollowsWhatTheWindowsWrote) {
  struct Case {
    const char* name;
    const char* click;
    bool writeSettings;
    bool writeCoefficients;
    bool enabledBefore;
    bool enabledAfter;
  };
  const Case cases[] = {
      {"start wrote nothing", "click 1042", false, false, true, false},
      {"start wrote settings", "click 1042", true, false, false, true},
      {"start wrote coefficients", "click 1042", false, true, false, true},
      {"transfer wrote settings", "click 1155", true, false, false, true},
      {"transfer wrote nothing", "click 1155", false, false, true, true},
      {"transfer wrote nothing, disabled", "click 1155", false, false, false, false},
  };
  bool writeSettings = false;
  bool writeCoefficients = false;
  const StepWindow::Step write = [&](WindowContext& context, ui::Dialog&) {
    context.state.SettingsWritten = writeSettings;
    context.state.UserCoefficientsWritten = writeCoefficients;
  };
  AddWindow("21", write);
  AddWindow(kTransferWindow, write);
  for (const Case& c : cases) {
    writeSettings = c.writeSettings;
    writeCoefficients = c.writeCoefficients;
    state.SettingsWritten = state.UserCoefficientsWritten = false;
    bool enabledAfter = !c.enabledAfter;
    platform.QueueCall([&](ui::HeadlessDialog& main) { main.Enable(1163, c.enabledBefore); });
    platform.QueueScript(std::string(c.click) + "\nescape");
    platform.QueueCall([&](ui::HeadlessDialog& main) { enabledAfter = main.IsEnabled(1163); });
    MainWindow main(WindowContext{link, state}, windows, true);
    platform.RunModal(main);
    EXPECT_EQ(enabledAfter, c.enabledAfter) << c.name;
  }
}

// A refused "99" still closes the port, and PREVIOUS still tells whether
// there is a configuration to repeat: the flags were cleared by this START.
TEST_F(ShellFixture, RefusedEndOfProgrammingClosesThePortAndPreviousFollowsTheFlags) {
  struct Case {
    bool windowWrites;
    bool enabledBefore;
  };
  const Case cases[] = {{true, false}, {false, true}};
  bool windowWrites = false;
  AddWindow("21", [&](WindowContext& context, ui::Dialog&) {
    context.state.SettingsWritten = windowWrites;
  });
  conditioner.AddFault(Refuse("99"));
  for (const Case& c : cases) {
    windowWrites = c.windowWrites;
    conditioner.Transcript().Clear();
    bool enabledAfter = !c.windowWrites;
    platform.QueueCall([&](ui::HeadlessDialog& main) { main.Enable(1163, c.enabledBefore); });
    platform.QueueScript("click 1042\nescape\nanswer ok");
    platform.QueueCall([&](ui::HeadlessDialog& main) { enabledAfter = main.IsEnabled(1163); });
    MainWindow main(WindowContext{link, state}, windows, true);
    platform.RunModal(main);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"91", "61", "99", "99", "99"}));
    EXPECT_EQ(enabledAfter, c.windowWrites);
    EXPECT_TRUE(PortClosed());
  }
  EXPECT_EQ(platform.Messages(), std::vector<std::string>(2, "IRREGULAR RESPONSE RECEIVED"));
}

TEST_F(ShellFixture, PortThatWillNotOpenLeavesTheMainWindowUsable) {
  for (const char* click : {"click 1042", "click 1155", "click 1147", "click 1150"}) {
    SCOPED_TRACE(click);
    platform.QueueScript(std::string("set 1137 /dev/norvane-no-such-port\n") + click +
                         "\nanswer ok\nexpect-message FAILED IN OPENING COM PORT\n"
                         "expect-window Norvane_V110");
  }
  // Then the right port, and START works.
  platform.QueueScript("select 1137 0\nclick 1042\nexpect-window Norvane_V110");
  MainWindow main(WindowContext{link, state}, windows, true);
  platform.RunModal(main);
  EXPECT_EQ(platform.Messages(), std::vector<std::string>(4, "FAILED IN OPENING COM PORT"));
  EXPECT_EQ(Codes(), (std::vector<std::string>{"91", "61", "99"}));
  EXPECT_EQ(link.CurrentModelNumber, 0);
}

// Beside "FAILED IN OPENING COM PORT", why the port did not open (the words
// themselves are port_problem_test's): a missing device, something that is
// no serial port, a port another program holds.
TEST_F(ShellFixture, PortThatWillNotOpenSaysWhyBesideTheMessage) {
  const norvane::testing::TempFolder folder;
  norvane::testing::WriteBytes(folder.Path("notes"), "not a device");
  const int held = ::open(conditioner.DevicePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  const struct {
    std::string port;
    std::string reason;
  } cases[] = {
      {folder.Path("ttyUSB9"), folder.Path("ttyUSB9") + ": no such device"},
      {folder.Path("notes"), folder.Path("notes") + " is not a serial port"},
      {conditioner.DevicePath(), conditioner.DevicePath() + " is held by another program"},
  };
  for (const auto& c : cases) {
    platform.QueueScript("set 1137 " + c.port + "\nclick 1042\nanswer ok\n" +
                         "expect-message FAILED IN OPENING COM PORT\nexpect-window Norvane_V110");
  }
  MainWindow main(WindowContext{link, state}, windows, true);
  platform.RunModal(main);
  ::close(held);

  EXPECT_EQ(platform.Messages(), std::vector<std::string>(3, "FAILED IN OPENING COM PORT"));
  ASSERT_EQ(platform.Reasons().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(platform.Reasons()[i].rfind(cases[i].reason, 0), 0u) << platform.Reasons()[i];
  }
  EXPECT_TRUE(Saw("message: FAILED IN OPENING COM PORT [OK] icon=warning -> OK | reason: " +
                  platform.Reasons()[0]));
  EXPECT_TRUE(Frames().empty());
}

TEST_F(ShellFixture, EmptyPortListStartFailsToOpenAndKeepsRunning) {
  state.PortList.clear();
  Run("click 1042\nanswer ok\nexpect-window Norvane_V110\ndump");
  EXPECT_EQ(platform.Messages(), std::vector<std::string>{"FAILED IN OPENING COM PORT"});
  EXPECT_TRUE(
      Saw("dump: 1137 combo \"\" checked=- visible=1 enabled=1 readonly=0 selection=-1 "
          "items=[]"));
  EXPECT_TRUE(Frames().empty());
}

}  // namespace
}  // namespace norvane::app::testing
