// What a user can do to a window and what its logic hears of it.
#include "ui/headless/headless_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "tests/ui/test_window.h"
#include "ui/headless/headless_platform.h"

namespace norvane::ui {
namespace {

using testing::RecordingWindow;
using Events = std::vector<std::string>;

class HeadlessDialogTest : public ::testing::Test {
 protected:
  // Runs the test window under `script`; the queue running dry ends it.
  void Run(const std::string& script) {
    platform.QueueScript(script);
    result = platform.RunModal(window);
  }
  // The events after "init", up to the Escape that ends every run.
  Events Heard() const {
    Events events(window.events.begin() + 1, window.events.end());
    if (!events.empty() && events.back() == "command 2") events.pop_back();
    return events;
  }
  void Check(std::function<void(HeadlessDialog&)> step) { platform.QueueCall(std::move(step)); }

  HeadlessPlatform platform;
  RecordingWindow window;
  int result = 0;
};

TEST_F(HeadlessDialogTest, RadioClickClearsOnlyItsOwnGroup) {
  Run("click 1001\ncheck 1010\nclick 1002\ncheck 1011");
  EXPECT_EQ(Heard(), (Events{"gained 1001", "command 1001", "lost 1001", "gained 1010",
                             "command 1010", "lost 1010", "gained 1002", "command 1002",
                             "lost 1002", "gained 1011", "command 1011"}));
}

TEST_F(HeadlessDialogTest, RadioAndCheckBoxStatesAfterClicks) {
  platform.QueueScript("click 1001\nclick 1010\nclick 1002\nclick 1020\nclick 1020\nclick 1020");
  Check([](HeadlessDialog& d) {
    EXPECT_EQ(d.CheckedRadio(1000, 1002), 1002);
    EXPECT_FALSE(d.IsChecked(1001));
    EXPECT_EQ(d.CheckedRadio(1010, 1011), 1010);  // the other group kept its choice
    EXPECT_TRUE(d.IsChecked(1020));               // three toggles
  });
  platform.RunModal(window);
}

TEST_F(HeadlessDialogTest, LogicSetsCheckStatesWithoutGroupRules) {
  Check([](HeadlessDialog& d) {
    d.SetChecked(1000, true);
    d.SetChecked(1001, true);  // a plain set leaves the group alone
    EXPECT_EQ(d.CheckedRadio(1000, 1002), 1000);
    d.CheckRadio(1000, 1002, 1002);
    EXPECT_FALSE(d.IsChecked(1000));
    EXPECT_FALSE(d.IsChecked(1001));
    EXPECT_EQ(d.CheckedRadio(1000, 1002), 1002);
    d.CheckRadio(1000, 1002, 0);
    EXPECT_EQ(d.CheckedRadio(1000, 1002), 0);
    EXPECT_THROW(d.CheckRadio(1000, 1002, 1010), std::logic_error);
    EXPECT_THROW(d.IsChecked(1024), std::logic_error);
    EXPECT_THROW(d.Text(4711), std::logic_error);
  });
  platform.RunModal(window);
}

TEST_F(HeadlessDialogTest, EnterGivesTheFocusedPushButtonElseTheHiddenDefault) {
  window.onCommand = [](Dialog&, int) {};  // nothing ends the window but the dry queue
  Run("enter\nset 1024 5\nenter\nclick 1042\nenter");
  EXPECT_EQ(Heard(), (Events{"command 1", "gained 1024", "command 1", "lost 1024", "gained 1042",
                             "command 1042", "command 1042"}));
}

TEST_F(HeadlessDialogTest, EnterWithoutDefaultButtonGivesOk) {
  WindowDecl decl = testing::TestWindowDecl();
  decl.controls.erase(decl.controls.begin());  // no control 1 at all
  RecordingWindow plain(decl);
  platform.Queue("enter");
  EXPECT_EQ(platform.RunModal(plain), kIdOk);
  EXPECT_EQ(plain.events, (Events{"init", "command 1"}));
}

TEST_F(HeadlessDialogTest, EnterOnADisabledDefaultButtonDoesNothing) {
  window.onInit = [](Dialog& d) { d.Enable(1, false); };
  Run("enter");
  EXPECT_EQ(Heard(), Events{});
  EXPECT_EQ(platform.Transcript()[2], "enter: default button 1 is disabled");
}

TEST_F(HeadlessDialogTest, CloseBoxDoesNothingWhileCancelIsDisabledButEscapeStillCancels) {
  window.onInit = [](Dialog& d) { d.Enable(2, false); };
  window.onCommand = [](Dialog&, int) {};
  Run("close\nescape");
  EXPECT_EQ(window.events,
            (Events{"init", "command 2", "command 2"}));  // escape, then the dry queue
  EXPECT_EQ(platform.Transcript()[2], "close: cancel button 2 is disabled");
}

TEST_F(HeadlessDialogTest, EscapeAndCloseBoxEndWithCancel) {
  for (const char* key : {"escape", "close"}) {
    HeadlessPlatform p;
    RecordingWindow w;
    p.Queue(key);
    p.Queue("click 1042");  // never reached: the window is gone
    EXPECT_THROW(p.RunModal(w), ScriptError) << key;
    EXPECT_EQ(w.events, (Events{"init", "command 2"})) << key;
    EXPECT_EQ(p.Transcript()[2], "window closed: TEST WINDOW (2)") << key;
  }
}

TEST_F(HeadlessDialogTest, FocusMovesLostBeforeGainedAndClicksTakeIt) {
  Run("set 1024 1\nset 1025 2\nclick 1042\nfocus 1137\nleave 1137\nfocus 1136");
  EXPECT_EQ(Heard(),
            (Events{"gained 1024", "lost 1024", "gained 1025", "lost 1025", "gained 1042",
                    "command 1042", "lost 1042", "gained 1137", "lost 1137", "gained 1136"}));
}

TEST_F(HeadlessDialogTest, FocusTakenBackByAHandlerLosesTheClick) {
  // Validation on leaving: a bad number keeps the focus in the edit.
  window.onFocusLost = [](Dialog& d, int id) {
    if (id == 1035 && d.Text(1035) == "61") d.SetFocus(1035);
  };
  Run("set 1035 61\nclick 1042\nset 1035 60\nclick 1042");
  EXPECT_EQ(Heard(), (Events{"gained 1035", "lost 1035", "gained 1035", "lost 1035", "gained 1042",
                             "command 1042"}));
  EXPECT_EQ(platform.Transcript()[3], "click lost: the focus went to 1035");
}

TEST_F(HeadlessDialogTest, HidingOrDisablingTheFocusedControlTakesTheFocusAway) {
  window.onCommand = [](Dialog& d, int id) {
    if (id == 1020) d.Show(1020, false);
    if (id == 1042) d.Enable(1042, false);
  };
  Run("click 1020\nclick 1042");
  EXPECT_EQ(Heard(), (Events{"gained 1020", "command 1020", "lost 1020", "gained 1042",
                             "command 1042", "lost 1042"}));
}

TEST_F(HeadlessDialogTest, UserCannotReachHiddenDisabledOrReadOnlyControls) {
  struct Case {
    const char* line;
    const char* error;
  };
  const Case cases[] = {
      {"click 1163", "line 1: click 1163: control 1163 is disabled"},
      {"click 1147", "line 1: click 1147: control 1147 is hidden"},
      {"enter", nullptr},  // the hidden default button still takes Enter
      {"set 1030 x", "line 1: set 1030 x: control 1030 is read-only"},
      {"focus 1163", "line 1: focus 1163: control 1163 is disabled"},
      {"click 4711", "line 1: click 4711: window \"TEST WINDOW\" has no control 4711"},
      {"click 1024", "line 1: click 1024: control 1024 is an edit, not a button"},
      {"check 1042",
       "line 1: check 1042: control 1042 is a push button, not a radio button or check box"},
      {"set 1042 x", "line 1: set 1042 x: control 1042 is a push button, not an edit"},
      {"select 1136 0", "line 1: select 1136 0: control 1136 has no entry 0 (it has 0)"},
      {"spin 1035 up", "line 1: spin 1035 up: control 1035 is an edit, not a spin"},
      {"leave 1024", "line 1: leave 1024: control 1024 does not have the focus (nothing has)"},
      {"menu 32773", "line 1: menu 32773: window \"TEST WINDOW\" has no menu command 32773"},
  };
  for (const Case& c : cases) {
    HeadlessPlatform p;
    RecordingWindow w;
    p.Queue(c.line);
    if (c.error == nullptr) {
      EXPECT_NO_THROW(p.RunModal(w)) << c.line;
      continue;
    }
    try {
      p.RunModal(w);
      ADD_FAILURE() << "no error for " << c.line;
    } catch (const ScriptError& error) {
      EXPECT_STREQ(error.what(), c.error);
    }
    EXPECT_EQ(w.events, Events{"init"}) << c.line;
  }
}

TEST_F(HeadlessDialogTest, LogicStillWritesHiddenAndDisabledControls) {
  Check([](HeadlessDialog& d) {
    d.SetText(1163, "AGAIN");
    d.SetText(1147, "SERVICE");
    d.Enable(1163, true);
    d.Show(1147, true);
  });
  platform.QueueScript("click 1163\nclick 1147");
  Check([](HeadlessDialog& d) { EXPECT_EQ(d.Text(1163), "AGAIN"); });
  Run("");
  EXPECT_EQ(Heard(),
            (Events{"gained 1163", "command 1163", "lost 1163", "gained 1147", "command 1147"}));
}

TEST_F(HeadlessDialogTest, SpinStepsItsBuddyWithinTheRange) {
  window.onInit = [](Dialog& d) { d.SetSpinRange(1144, 0, 60); };
  Check([](HeadlessDialog& d) { EXPECT_EQ(d.Text(1035), "10"); });
  platform.QueueScript("spin 1144 up\nspin 1144 up");
  Check([](HeadlessDialog& d) { EXPECT_EQ(d.Text(1035), "12"); });
  platform.QueueScript("set 1035 59\nspin 1144 up\nspin 1144 up");
  Check([](HeadlessDialog& d) { EXPECT_EQ(d.Text(1035), "60"); });
  platform.QueueScript("set 1035 1\nspin 1144 down\nspin 1144 down");
  Check([](HeadlessDialog& d) { EXPECT_EQ(d.Text(1035), "0"); });
  platform.QueueScript("set 1035 SEC\nspin 1144 up");  // no number: from the last position
  Check([](HeadlessDialog& d) { EXPECT_EQ(d.Text(1035), "1"); });
  Run("");
  // Spin clicks leave the focus where it was and tell the logic nothing.
  EXPECT_EQ(Heard(), (Events{"gained 1035"}));
}

TEST_F(HeadlessDialogTest, SortedComboSelectsIntoItsEditField) {
  window.onInit = [](Dialog& d) {
    d.SetListItems(1137, {"COM3", "COM1", "com2"});
    d.Select(1137, 0);
  };
  Check([](HeadlessDialog& d) {
    EXPECT_EQ(d.ListItems(1137), (std::vector<std::string>{"COM1", "com2", "COM3"}));
    EXPECT_EQ(d.Text(1137), "COM1");
  });
  platform.QueueScript("select 1137 2\nset 1137 /dev/ttyUSB0");
  Check([](HeadlessDialog& d) {
    EXPECT_EQ(d.Text(1137), "/dev/ttyUSB0");
    EXPECT_EQ(d.Selection(1137), -1);
    d.SetText(1137, "COM2");  // the list follows the edit field
    EXPECT_EQ(d.Selection(1137), 1);
    d.Select(1137, 7);  // no such entry: nothing selected, edit field empty
    EXPECT_EQ(d.Selection(1137), -1);
    EXPECT_EQ(d.Text(1137), "");
  });
  Run("");
  EXPECT_EQ(Heard(), (Events{"gained 1137", "selection 1137 COM3", "selection 1137 /dev/ttyUSB0"}));
}

// The logic hears of the drop-down before the list shows, so it can fill the
// list again; the field keeps what the logic leaves in it.
TEST_F(HeadlessDialogTest, DroppingAComboDownLetsTheLogicRefillItFirst) {
  window.onInit = [](Dialog& d) {
    d.SetListItems(1137, {"COM1"});
    d.Select(1137, 0);
  };
  window.onDropDown = [](Dialog& d, int id) {
    d.SetListItems(id, {"COM4", "COM1"});
    d.Select(id, 1);
  };
  platform.QueueScript("drop 1137");
  Check([](HeadlessDialog& d) {
    EXPECT_EQ(d.ListItems(1137), (std::vector<std::string>{"COM1", "COM4"}));
    EXPECT_EQ(d.Text(1137), "COM4");
  });
  Run("");
  EXPECT_EQ(Heard(), (Events{"gained 1137", "drop 1137"}));
}

TEST_F(HeadlessDialogTest, OnlyAnEnabledVisibleComboDropsDown) {
  const std::pair<const char*, const char*> refused[] = {
      {"drop 1042", "line 1: drop 1042: control 1042 is a push button, not a combo box"},
      {"drop 1136", "line 1: drop 1136: control 1136 is a list box, not a combo box"},
      {"drop 1147", "line 1: drop 1147: control 1147 is hidden"},
      {"drop 999", "line 1: drop 999: window \"TEST WINDOW\" has no control 999"},
      {"drop", "line 1: drop: drop needs a control identifier"},
  };
  for (const auto& [script, error] : refused) {
    HeadlessPlatform own;
    RecordingWindow fresh;
    try {
      own.QueueScript(script);
      own.RunModal(fresh);
      ADD_FAILURE() << script << " was taken";
    } catch (const ScriptError& e) {
      EXPECT_EQ(std::string(e.what()), error);
    }
    EXPECT_TRUE(std::none_of(fresh.events.begin(), fresh.events.end(),
                             [](const std::string& e) { return e.starts_with("drop"); }));
  }
}

// A status line shows in the dump only once the window has set one, after
// the controls, as last set.
TEST_F(HeadlessDialogTest, DumpShowsTheStatusLineOnceSet) {
  platform.QueueScript("dump");
  Check([](HeadlessDialog& d) {
    EXPECT_EQ(d.StatusLine(), "");
    d.SetStatusLine("first");
    d.SetStatusLine("6121-A01  on /dev/pts/3  \u2014  CONFIG \"ok\"\n");
  });
  Run("dump");
  const std::vector<std::string>& t = platform.Transcript();
  EXPECT_EQ(std::count_if(t.begin(), t.end(),
                          [](const std::string& line) { return line.starts_with("dump: status"); }),
            1);
  const auto status = std::find(t.begin(), t.end(),
                                "dump: status \"6121-A01  on /dev/pts/3  \u2014  CONFIG "
                                "\\\"ok\\\"\\n\"");
  ASSERT_NE(status, t.end()) << ::testing::PrintToString(t);
  EXPECT_EQ(*(status - 1), "dump: 1147 push \"DEBUG\" checked=- visible=0 enabled=1");
}

TEST_F(HeadlessDialogTest, ListKeepsTheOrderItWasGiven) {
  window.onInit = [](Dialog& d) { d.SetListItems(1136, {"K 0-1200", "E 0-800"}); };
  platform.QueueScript("select 1136 1");
  Check([](HeadlessDialog& d) {
    EXPECT_EQ(d.Selection(1136), 1);
    EXPECT_EQ(d.Text(1136), "E 0-800");
  });
  Run("");
  EXPECT_EQ(Heard(), (Events{"gained 1136", "selection 1136 E 0-800"}));
}

TEST_F(HeadlessDialogTest, TypingStopsAtTheTextLimit) {
  window.onInit = [](Dialog& d) {
    d.SetTextLimit(1024, 6);
    d.SetText(1025, "longer than six");  // the logic is not limited
  };
  platform.Queue("set 1024 X123456");
  Check([](HeadlessDialog& d) { EXPECT_EQ(d.Text(1024), "X12345"); });
  Run("");
}

TEST_F(HeadlessDialogTest, MenusReachTheLogic) {
  Run("menu 32771\nmenu 16");
  EXPECT_EQ(Heard(), (Events{"menu 32771", "menu 16"}));
}

TEST_F(HeadlessDialogTest, DumpShowsEveryControl) {
  window.onInit = [](Dialog& d) {
    d.SetSpinRange(1144, 0, 60);
    d.SetListItems(1137, {"COM2", "COM1"});
    d.Select(1137, 0);
    d.SetText(1024, "say \"hi\"\nbye");
  };
  Run("click 1001\nclick 1020\nfocus 1025\ndump");
  const std::vector<std::string>& t = platform.Transcript();
  const std::vector<std::string> dump(t.begin() + 5, t.begin() + 25);
  EXPECT_EQ(dump, (std::vector<std::string>{
                      "dump: window \"TEST WINDOW\" focus=1025",
                      "dump: 1 default \"OK\" checked=- visible=0 enabled=1",
                      "dump: 2 push \"EXIT\" checked=- visible=1 enabled=1",
                      "dump: -1 group \"SENSOR\" checked=- visible=1 enabled=1",
                      "dump: 1000 radio \"K\" checked=0 visible=1 enabled=1",
                      "dump: 1001 radio \"E\" checked=1 visible=1 enabled=1",
                      "dump: 1002 radio \"J\" checked=0 visible=1 enabled=1",
                      "dump: 1010 radio \"HOLD\" checked=0 visible=1 enabled=1",
                      "dump: 1011 radio \"UP\" checked=0 visible=1 enabled=1",
                      "dump: 1020 check \"LOG\" checked=1 visible=1 enabled=1",
                      "dump: 1024 edit \"say \\\"hi\\\"\\nbye\" checked=- visible=1 enabled=1 "
                      "readonly=0",
                      "dump: 1025 edit \"\" checked=- visible=1 enabled=1 readonly=0",
                      "dump: 1035 edit \"10\" checked=- visible=1 enabled=1 readonly=0",
                      "dump: 1144 spin \"\" checked=- visible=1 enabled=1 range=0..60",
                      "dump: 1030 edit \"FIXED\" checked=- visible=1 enabled=1 readonly=1",
                      "dump: 1137 combo \"COM1\" checked=- visible=1 enabled=1 readonly=0 "
                      "selection=0 items=[\"COM1\",\"COM2\"]",
                      "dump: 1136 list \"\" checked=- visible=1 enabled=1 selection=-1 items=[]",
                      "dump: 1042 push \"START\" checked=- visible=1 enabled=1",
                      "dump: 1163 push \"PREVIOUS\" checked=- visible=1 enabled=0",
                      "dump: 1147 push \"DEBUG\" checked=- visible=0 enabled=1",
                  }));
}

}  // namespace
}  // namespace norvane::ui
