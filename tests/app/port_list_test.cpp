// The port list of the main window: found again each time it drops down,
// each port shown with a label that says what it is, while START opens the
// name behind the label (or the name typed).

#include "app/port_list.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/shell.h"
#include "app/window_registry.h"
#include "sim/pty_conditioner.h"
#include "ui/headless/headless_platform.h"

namespace norvane::app {
namespace {

// The ports of a machine that a test changes while the program runs.
struct FakeMachine {
  std::set<std::string> numbered;  // "COM3": opens
  std::vector<SerialAdapter> adapters;
  std::vector<std::string> opened;  // what the probe tried, in order

  PortProbe Probe() {
    return PortProbe{[this](const std::string& name) {
                       opened.push_back(name);
                       return numbered.count(name) > 0;
                     },
                     [this] { return adapters; }};
  }
};

const SerialAdapter kFtdi{"/dev/ttyUSB0",
                          "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A5069RR4-if00-port0",
                          "FTDI FT232R USB UART A5069RR4"};
const SerialAdapter kBare{"/dev/ttyACM1", "", ""};  // neither by-id link nor USB strings

class PortListFixture : public ::testing::Test {
 protected:
  // Starts the shell on the fake machine, with `first` listed first.
  void StartShell(const std::string& first = "", const std::string& firstDescription = "") {
    ShellOptions options;
    // No port opens for an action: START says so at once, whatever this machine has.
    options.portLibraryFile = "/nonexistent/libportlink.so";
    options.instanceName = "norvane-test-" + std::to_string(::getpid()) + "-port-list";
    options.audit = false;
    options.probe = machine.Probe();
    options.extraPort = first;
    options.extraPortDescription = firstDescription;
    shell = std::make_unique<Shell>(platform, windows, options);
    ASSERT_TRUE(shell->StartUp());
  }

  // Queues a look at the port list: its entries and the text of its field.
  void Look(std::vector<std::string>& items, std::string& shown) {
    platform.QueueCall([&](ui::HeadlessDialog& main) {
      items = main.ListItems(kPortListId);
      shown = main.Text(kPortListId);
    });
  }

  void Run(const std::string& script) {
    platform.QueueScript(script);
    platform.RunModal(shell->Main());
  }

  FakeMachine machine;
  ui::HeadlessPlatform platform;  // strict: every message box needs its answer
  WindowRegistry windows;         // none: START ends after "61" with "99"
  std::unique_ptr<Shell> shell;
};

TEST_F(PortListFixture, EachPortShowsWhatItIsBesideTheNameTheProgramUses) {
  machine.numbered = {"COM1", "COM4"};
  machine.adapters = {kFtdi, kBare};
  StartShell("/dev/pts/3", "simulated 6121");
  std::vector<std::string> items;
  std::string shown;
  Look(items, shown);
  Run("escape");
  EXPECT_EQ(items, (std::vector<std::string>{
                       "/dev/pts/3 \u2014 simulated 6121",
                       "/dev/ttyACM1",
                       "/dev/ttyUSB0 \u2014 FTDI FT232R USB UART A5069RR4",
                       "COM1 (/dev/ttyS0)",
                       "COM4 (/dev/ttyS3)",
                   }));
  EXPECT_EQ(shown, "/dev/pts/3 \u2014 simulated 6121");
  EXPECT_EQ(shell->State().PortList, (std::vector<std::string>{"/dev/pts/3", "COM1", "COM4",
                                                               "/dev/ttyUSB0", "/dev/ttyACM1"}));
}

// A unit plugged in after start-up is offered the next time the list drops
// down; numbered ports are tried by opening again, adapters only listed.
TEST_F(PortListFixture, DroppingTheListDownFindsAPortThatCameAfterStartUp) {
  machine.numbered = {"COM2"};
  StartShell();
  std::vector<std::string> before, after, tried;
  std::string shown;
  Look(before, shown);
  platform.QueueCall([&](ui::HeadlessDialog&) {
    machine.numbered.insert("COM5");
    machine.adapters = {kFtdi};
    machine.opened.clear();
  });
  platform.QueueScript("drop 1137");
  platform.QueueCall([&](ui::HeadlessDialog&) { tried = machine.opened; });
  Look(after, shown);
  Run("escape");

  EXPECT_EQ(before, (std::vector<std::string>{"COM2 (/dev/ttyS1)"}));
  EXPECT_EQ(after, (std::vector<std::string>{"/dev/ttyUSB0 \u2014 FTDI FT232R USB UART A5069RR4",
                                             "COM2 (/dev/ttyS1)", "COM5 (/dev/ttyS4)"}));
  EXPECT_EQ(tried, (std::vector<std::string>{"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
                                             "COM8", "COM9"}));
  EXPECT_EQ(shell->State().PortList, (std::vector<std::string>{"COM2", "COM5", "/dev/ttyUSB0"}));
}

// What the field shows before a refresh, and what it shows after one.
struct KeptChoice {
  const char* name;
  std::string action;  // what the user did before the list drops down
  std::set<std::string> numberedAfter;
  std::string shownAfter;
};

TEST_F(PortListFixture, TheChoiceSurvivesARefreshWhileItsPortIsThere) {
  const KeptChoice cases[] = {
      {"picked port still there", "select 1137 1", {"COM1", "COM3", "COM7"}, "COM3 (/dev/ttyS2)"},
      // COM3 (/dev/ttyS2) moves to entry 0 when COM1 goes; it stays chosen.
      {"picked port moved in the list", "select 1137 1", {"COM3", "COM7"}, "COM3 (/dev/ttyS2)"},
      {"picked port gone: the first found", "select 1137 1", {"COM1", "COM7"}, "COM1 (/dev/ttyS0)"},
      {"typed path stays as typed", "set 1137 /dev/ttyS9", {"COM1"}, "/dev/ttyS9"},
  };
  for (const KeptChoice& c : cases) {
    SCOPED_TRACE(c.name);
    machine.numbered = {"COM1", "COM3"};
    StartShell();
    std::vector<std::string> items;
    std::string shown;
    platform.QueueScript(c.action);
    platform.QueueCall([&](ui::HeadlessDialog&) { machine.numbered = c.numberedAfter; });
    platform.QueueScript("drop 1137");
    Look(items, shown);
    Run("escape");
    EXPECT_EQ(shown, c.shownAfter);
    shell.reset();
  }
}

// START opens the name behind the label picked, or the name as typed.
TEST_F(PortListFixture, StartOpensTheNameBehindTheLabelOrTheNameTyped) {
  struct Case {
    const char* name;
    std::string choose;
    std::string opened;
  };
  const Case cases[] = {
      {"numbered port picked", "select 1137 1", "COM3"},
      {"adapter picked", "select 1137 0", "/dev/ttyUSB0"},
      {"typed name", "set 1137 /dev/ttyUSB7", "/dev/ttyUSB7"},
      {"typed numbered name", "set 1137 COM3", "COM3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    machine.numbered = {"COM3"};
    machine.adapters = {kFtdi};
    StartShell();
    // Nothing opens without the port library: START says so and the program goes on.
    Run(c.choose + "\nclick 1042\nanswer ok\nescape");
    EXPECT_EQ(shell->Link().PortName, c.opened);
    shell.reset();
  }
}

// The simulated unit, listed with its model, is the unit START talks to.
TEST(PortList, StartTalksToTheSimulatedUnitPickedByItsLabel) {
  sim::PtyConditioner conditioner;
  ASSERT_EQ(conditioner.Start(), 0);
  ui::HeadlessPlatform platform;
  const WindowRegistry windows;
  ShellOptions options;
  options.instanceName = "norvane-test-" + std::to_string(::getpid()) + "-port-list-sim";
  options.audit = false;
  options.probe = PortProbe{[](const std::string&) { return false; }, {}};
  options.extraPort = conditioner.DevicePath();
  options.extraPortDescription = "simulated 6121";
  Shell shell(platform, windows, options);
  ASSERT_TRUE(shell.StartUp());
  std::string shown;
  platform.QueueScript("drop 1137\nselect 1137 0");
  platform.QueueCall([&](ui::HeadlessDialog& main) { shown = main.Text(kPortListId); });
  platform.QueueScript("click 1042\nescape");
  platform.RunModal(shell.Main());

  EXPECT_EQ(shown, conditioner.DevicePath() + " \u2014 simulated 6121");
  std::vector<std::string> codes;
  for (const std::string& frame : conditioner.Transcript().ReceivedFrames()) {
    codes.push_back(frame.substr(0, 2));
  }
  EXPECT_EQ(codes, (std::vector<std::string>{"91", "61", "99"}));
  EXPECT_EQ(shell.Link().PortName, conditioner.DevicePath());
}

}  // namespace
}  // namespace norvane::app
