// Start-up: one copy at a time, the ports offered and the one selected, the
// service word, the scale presets file, the about box.

#include "app/start_up.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/about_box.h"
#include "app/instance_guard.h"
#include "app/port_probe.h"
#include "app/program_options.h"
#include "app/shell.h"
#include "tests/support/scoped_environment.h"
#include "ui/headless/headless_platform.h"
#include "ui/window_rules.h"

namespace norvane::app {
namespace {

// A name no other test (or running copy) uses.
std::string UniqueName() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return "norvane-test-" + std::to_string(::getpid()) + "-" + test->name();
}

TEST(InstanceGuard, HoldsItsNameUntilReleased) {
  const std::string name = UniqueName();
  {
    InstanceGuard first(name);
    ASSERT_TRUE(first.Acquired());
    EXPECT_FALSE(InstanceGuard(name).Acquired());
    EXPECT_TRUE(InstanceGuard(name + "-other").Acquired());
  }
  EXPECT_TRUE(InstanceGuard(name).Acquired());
}

TEST(InstanceGuard, SecondShellSaysAlreadyRunningWithTheStopIcon) {
  const std::string name = UniqueName();
  InstanceGuard running(name);
  ASSERT_TRUE(running.Acquired());
  ui::HeadlessPlatform platform;
  platform.Queue("answer ok");
  WindowRegistry windows;
  ShellOptions options;
  options.instanceName = name;
  options.audit = false;
  options.probe = PortProbe{[](const std::string&) { return false; }, {}};
  Shell shell(platform, windows, options);
  EXPECT_FALSE(shell.StartUp());
  EXPECT_EQ(platform.Transcript(),
            std::vector<std::string>{"message: ALREADY RUNNING [OK] icon=stop -> OK"});
}

// An adapter known by its device alone.
SerialAdapter Adapter(const std::string& devicePath) {
  return SerialAdapter{devicePath, "", ""};
}

// Opening an adapter raises DTR and resets many boards: the adapters are listed
// as found, and only the numbered ports are tried.
TEST(PortProbe, NumberedPortsThatOpenThenAdaptersAsListedWithoutOpening) {
  std::vector<std::string> tried;
  const std::vector<std::string> opening = {"COM3", "COM1", "COM9", "/dev/ttyUSB2"};
  PortProbe probe;
  probe.opens = [&](const std::string& name) {
    tried.push_back(name);
    return std::find(opening.begin(), opening.end(), name) != opening.end();
  };
  probe.adapters = [] {
    return std::vector<SerialAdapter>{Adapter("/dev/ttyACM0"), Adapter("/dev/ttyUSB2"),
                                      Adapter("/dev/ttyUSB10")};
  };
  EXPECT_EQ(ProbePorts(probe), (std::vector<std::string>{"COM1", "COM3", "COM9", "/dev/ttyACM0",
                                                         "/dev/ttyUSB2", "/dev/ttyUSB10"}));
  EXPECT_EQ(tried, (std::vector<std::string>{"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
                                             "COM8", "COM9"}));
}

TEST(StartUp, ScalePresetsFileLiesInTheCurrentFolder) {
  EXPECT_EQ(SettingsFilePathIn("/home/tech"), "/home/tech/632x.maz");
  EXPECT_EQ(SettingsFilePathIn("/"), "/632x.maz");
  // Not the user's own configuration folder, which may hold a 632x.maz.
  const norvane::testing::ScopedVariable config("XDG_CONFIG_HOME", "/nonexistent/norvane-test");
  EXPECT_EQ(SettingsFilePath(), std::filesystem::current_path().string() + "/632x.maz");
}

// The whole road from the command line to the buttons on the main window.
TEST(StartUp, ServiceWordAsLastArgumentShowsDebugAndFactory) {
  struct Case {
    std::vector<std::string> words;
    bool shown;
  };
  const Case cases[] = {
      {{"norvane"}, false},
      {{"norvane", "wexo"}, true},
      {{"norvane", "--simulate", "6121", "wexo"}, true},
      {{"norvane", "WEXO"}, false},
      {{"norvane", "Wexo"}, false},
      {{"norvane", "wexo", "other"}, false},
      {{"norvane", "wexo "}, false},
      {{"wexo"}, true},  // the program name is the last word without arguments
  };
  for (const Case& c : cases) {
    ProgramOptions options;
    std::string error;
    ASSERT_TRUE(ParseProgramOptions(c.words, options, error)) << error;
    ui::HeadlessPlatform platform;
    DeviceLink link(platform);
    RunState state;
    WindowRegistry windows;
    bool debug = !c.shown;
    bool factory = !c.shown;
    platform.QueueCall([&](ui::HeadlessDialog& main) {
      debug = main.IsVisible(1147);
      factory = main.IsVisible(1150);
    });
    MainWindow main(WindowContext{link, state}, windows, options.serviceButtons);
    platform.RunModal(main);
    EXPECT_EQ(debug, c.shown) << c.words.back();
    EXPECT_EQ(factory, c.shown) << c.words.back();
  }
}

// The list is sorted by label; the first port found is the one selected.
TEST(StartUp, PortListIsSortedWithTheFirstPortFoundSelected) {
  struct Case {
    std::vector<std::string> probed;
    std::vector<SerialAdapter> adapters;
    std::string extraPort;
    std::vector<std::string> items;
    std::string selected;
  };
  const Case cases[] = {
      {{"COM1", "COM3"}, {}, "", {"COM1 (/dev/ttyS0)", "COM3 (/dev/ttyS2)"}, "COM1 (/dev/ttyS0)"},
      {{"COM2"},
       {Adapter("/dev/ttyUSB0")},
       "",
       {"/dev/ttyUSB0", "COM2 (/dev/ttyS1)"},
       "COM2 (/dev/ttyS1)"},
      {{}, {Adapter("/dev/ttyUSB0")}, "", {"/dev/ttyUSB0"}, "/dev/ttyUSB0"},
      {{"COM1", "COM2"},
       {},
       "/dev/pts/7",
       {"/dev/pts/7", "COM1 (/dev/ttyS0)", "COM2 (/dev/ttyS1)"},
       "/dev/pts/7"},
      {{"COM1"}, {}, "ZZ", {"COM1 (/dev/ttyS0)", "ZZ"}, "ZZ"},
      {{}, {}, "", {}, ""},
  };
  for (const Case& c : cases) {
    ui::HeadlessPlatform platform;
    WindowRegistry windows;
    ShellOptions options;
    options.instanceName = UniqueName();
    options.audit = false;
    options.extraPort = c.extraPort;
    options.probe =
        PortProbe{[&](const std::string& name) {
                    return std::find(c.probed.begin(), c.probed.end(), name) != c.probed.end();
                  },
                  [&] { return c.adapters; }};
    Shell shell(platform, windows, options);
    ASSERT_TRUE(shell.StartUp());
    std::vector<std::string> items;
    std::string selected = "(not read)";
    platform.QueueCall([&](ui::HeadlessDialog& main) {
      items = main.ListItems(1137);
      selected = main.Text(1137);
    });
    platform.RunModal(shell.Main());
    EXPECT_EQ(items, c.items) << c.selected;
    EXPECT_EQ(selected, c.selected);
  }
}

TEST(StartUp, WindowsAreSoundlyDeclared) {
  EXPECT_EQ(ui::CheckDeclaration(MainWindowDeclaration()), std::vector<std::string>{});
  EXPECT_EQ(ui::CheckDeclaration(AboutBox().Declaration()), std::vector<std::string>{});
  EXPECT_TRUE(ui::HasMenuCommand(MainWindowDeclaration(), 16));
  EXPECT_EQ(MainWindowDeclaration().systemMenu.back().caption, "Norvane_V100 VERSTION INFO(&A)...");
}

TEST(StartUp, MainWindowStartsAsDeclaredAndOpensTheAboutBox) {
  ui::HeadlessPlatform platform;
  DeviceLink link(platform);
  RunState state;
  state.PortList = {"COM1"};
  WindowRegistry windows;
  platform.QueueScript(
      "dump\n"
      "menu 16\n"
      "expect-window Norvane_V240 VERSION INFO\n"
      "dump\n"
      "enter\n"
      "expect-window Norvane_V110\n"
      "enter\n");
  MainWindow main(WindowContext{link, state}, windows, false);
  EXPECT_EQ(platform.RunModal(main), 1);  // EXIT
  for (const char* line : {
           "dump: window \"Norvane_V110\" focus=0",
           "dump: 1137 combo \"COM1 (/dev/ttyS0)\" checked=- visible=1 enabled=1 readonly=0 "
           "selection=0 items=[\"COM1 (/dev/ttyS0)\"]",
           "dump: 1042 push \"START\" checked=- visible=1 enabled=1",
           "dump: 1155 push \"TRANSFER\" checked=- visible=1 enabled=1",
           "dump: 1163 push \"PREVIOUS\" checked=- visible=1 enabled=0",
           "dump: 1147 push \"DEBUG\" checked=- visible=0 enabled=1",
           "dump: 1150 push \"FACTORY\" checked=- visible=0 enabled=1",
           "dump: 1 default \"EXIT\" checked=- visible=1 enabled=1",
           "window open: Norvane_V240 VERSION INFO",
           "window closed: Norvane_V240 VERSION INFO (1)",
           "window closed: Norvane_V110 (1)",
       }) {
    EXPECT_NE(std::find(platform.Transcript().begin(), platform.Transcript().end(), line),
              platform.Transcript().end())
        << line;
  }
}

}  // namespace
}  // namespace norvane::app
