// The factory configuration window against the simulated conditioner: what
// each button and each edit puts on the line (byte for byte, in the
// encoding of the control that sent it) and what the user sees.

#include "tools/factory_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/commands.h"
#include "link/settings_record.h"
#include "tests/tools/production_bench.h"

namespace norvane::tools::testing {
namespace {

const char kIrregular[] = "IRREGULAR RESPONSE RECEIVED";

// As the shell opens the window: programming mode on, the record read; the
// transcript then starts empty. A new 6121 reports burn-out time "05", D/A
// zero "06554", D/A span "58982", offset "+00000", serial "124001".
class FactoryBench : public ProductionBench {
 public:
  FactoryBench() : ProductionBench("6121") {
    EXPECT_EQ(StartProgramming(link), kResultOk);
    EXPECT_EQ(RequestSettings(link), kResultOk);
    ParseSettings(link.LastAnswer, run.StoredSettings);
    device->Transcript().Clear();
  }

  void Run(const std::string& script) {
    FactoryWindow window(link, run);
    ProductionBench::Run(window, script);
  }
};

TEST(FactoryWindow, OpensWithTheRecordsValues) {
  FactoryBench b;
  b.platform.QueueCall([](ui::HeadlessDialog& d) {
    EXPECT_EQ(d.Text(1062), "5");
    EXPECT_EQ(d.Text(1068), "06554");
    EXPECT_EQ(d.Text(1056), "58982");
    EXPECT_EQ(d.Text(1061), "+00000");
    EXPECT_EQ(d.Text(1065), "124001");
    EXPECT_TRUE(d.IsChecked(1054));
    EXPECT_TRUE(d.IsEnabled(1068));
    EXPECT_FALSE(d.IsEnabled(1056));
  });
  b.platform.QueueScript("click 1055");
  b.platform.QueueCall([](ui::HeadlessDialog& d) {
    EXPECT_FALSE(d.IsEnabled(1068));
    EXPECT_TRUE(d.IsEnabled(1056));
  });
  b.Run("");
  EXPECT_TRUE(b.Frames().empty());
}

// Each button sends its one command; Up and DOWN step the value, keep it
// within its limits (the bound is what goes) and show what was sent.
TEST(FactoryWindow, ButtonsSendTheirCommands) {
  const struct {
    const char* name;
    std::string script;
    std::vector<std::string> commands;
    int edit;          // 0: no edit to look at
    const char* text;  // the edit's text afterwards
  } cases[] = {
      {"internal auto-zero", "click 1052", {"12"}, 0, ""},
      {"input auto-zero", "click 1053", {"32"}, 0, ""},
      {"input auto-span", "click 1069", {"35"}, 0, ""},
      {"D/A zero Up from the record", "click 1057", {"3006555"}, 1068, "06555"},
      {"D/A zero Up, typed value", "set 1068 122\nclick 1057", {"3000123"}, 1068, "00123"},
      {"D/A zero DOWN at 0", "set 1068 0\nclick 1058", {"3000000"}, 1068, "00000"},
      {"D/A span Up at the top",
       "click 1055\nset 1056 65535\nclick 1057",
       {"3165535"},
       1056,
       "65535"},
      {"D/A span DOWN", "click 1055\nclick 1058", {"3158981"}, 1056, "58981"},
      {"offset Up from the record", "click 1059", {"33+00001"}, 1061, "1"},
      {"offset Up at the top", "set 1061 32767\nclick 1059", {"33+32767"}, 1061, "32767"},
      {"offset DOWN", "set 1061 -5\nclick 1060", {"33-00006"}, 1061, "-6"},
      {"offset DOWN at the bottom", "set 1061 -32768\nclick 1060", {"33-32768"}, 1061, "-32768"},
      {"burn-out time", "set 1062 45\nclick 1064", {"0645"}, 1062, "45"},
      {"burn-out time from the record", "click 1064", {"0605"}, 0, ""},
      {"serial number", "set 1065 X12345\nclick 1066", {"41X12345"}, 0, ""},
      {"serial number, question mark", "set 1065 ?00001\nclick 1066", {"41?00001"}, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FactoryBench b;
    std::string text;
    b.platform.QueueScript(c.script);
    b.platform.QueueCall([&](ui::HeadlessDialog& d) {
      if (c.edit != 0) text = d.Text(c.edit);
    });
    b.Run("");
    EXPECT_EQ(b.Frames(), FramesOf(c.commands));
    EXPECT_TRUE(b.Messages().empty()) << ::testing::PrintToString(b.Messages());
    if (c.edit != 0) {
      EXPECT_EQ(text, c.text);
    }
  }
}

// A step the unit refuses leaves the edit as it was.
TEST(FactoryWindow, RefusedStepKeepsTheEdit) {
  FactoryBench b;
  b.AddFault("status=03:30");
  std::string text;
  b.platform.QueueScript("click 1057\nanswer ok");
  b.platform.QueueCall([&](ui::HeadlessDialog& d) { text = d.Text(1068); });
  b.Run("");
  EXPECT_EQ(b.Frames(), FramesOf({"3006555", "3006555", "3006555"}));
  EXPECT_EQ(b.Messages(), std::vector<std::string>{kIrregular});
  EXPECT_EQ(text, "06554");
}

TEST(FactoryWindow, ValuesItRefusesAreNotSent) {
  const struct {
    std::string script;
    const char* message;
  } cases[] = {
      {"set 1065 012345\nclick 1066\nanswer ok", "Undefined data was received."},
      {"set 1065 A12345\nclick 1066\nanswer cancel", "Undefined data was received."},
      {"set 1065 1234X5\nclick 1066\nanswer ok", "Undefined data was received."},
      {"set 1065 12345\nclick 1066\nanswer ok", "Undefined data was received."},
      {"set 1065 x12345\nclick 1066\nanswer ok", "Undefined data was received."},
      // The time is checked as it leaves its edit: the prompt, and the
      // focus stays, so CONFIG is never reached.
      {"set 1062 61\nclick 1064\nanswer ok", "Enter an integer between 0 and 60."},
      {"set 1062 -1\nclick 1064\nanswer ok", "Enter an integer between 0 and 60."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    FactoryBench b;
    b.Run(c.script);
    EXPECT_TRUE(b.Frames().empty());
    EXPECT_EQ(b.Messages(), std::vector<std::string>{c.message});
  }
}

TEST(FactoryWindow, SerialNumberEditTakesSixCharacters) {
  FactoryBench b;
  b.Run("set 1065 9876543\nclick 1066");
  EXPECT_EQ(b.Frames(), FramesOf({"41987654"}));
  EXPECT_EQ(b.Field(sim::RecordField::kSerialNumber), "987654");
}

// Enter in a trim edit moves the focus to EXIT, and the edit sends its
// typed value as it loses the focus: sign and four digits, kept within its
// limits. Leaving an edit without Enter sends nothing; Enter elsewhere does
// not make a later leave send.
TEST(FactoryWindow, EnterThenLeaveSendsTheTypedTrim) {
  const struct {
    const char* name;
    std::string script;
    std::vector<std::string> commands;
    int edit;
    const char* text;
  } cases[] = {
      {"D/A zero", "set 1068 123\nenter", {"30+0123"}, 1068, "123"},
      {"D/A zero empty", "set 1068 \nenter", {"30+0000"}, 1068, "0"},
      {"D/A span above its limit",
       "click 1055\nset 1056 70000\nenter",
       {"31+65535"},
       1056,
       "65535"},
      {"offset below its limit", "set 1061 -40000\nenter", {"33-32768"}, 1061, "-32768"},
      {"offset", "set 1061 250\nenter", {"33+0250"}, 1061, "250"},
      {"leave without Enter", "set 1068 77\nleave 1068", {}, 1068, "77"},
      {"Enter in the serial number, then through the D/A zero",
       "focus 1065\nenter\nfocus 1068\nleave 1068",
       {},
       1068,
       "06554"},
      {"Enter in the burn-out time, then through the offset",
       "set 1062 20\nenter\nset 1061 9\nleave 1061",
       {},
       1061,
       "9"},
      {"one Enter, one send",
       "set 1068 123\nenter\nfocus 1068\nleave 1068",
       {"30+0123"},
       1068,
       "123"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FactoryBench b;
    std::string text;
    b.platform.QueueScript(c.script);
    b.platform.QueueCall([&](ui::HeadlessDialog& d) { text = d.Text(c.edit); });
    b.Run("");
    EXPECT_EQ(b.Frames(), FramesOf(c.commands));
    EXPECT_TRUE(b.Messages().empty()) << ::testing::PrintToString(b.Messages());
    EXPECT_EQ(text, c.text);
  }
}

TEST(FactoryWindow, EnterMovesTheFocusToExit) {
  FactoryBench b;
  int focus = 0;
  b.platform.QueueScript("set 1068 5\nenter");
  b.platform.QueueCall([&](ui::HeadlessDialog& d) { focus = d.Focus(); });
  b.Run("");
  EXPECT_EQ(focus, 2);
}

// A typed trim the unit does not take: the message, the focus back in the
// edit, and no second send when it is left again (on a dead line each
// would cost three tries and a message). The same for all three edits.
TEST(FactoryWindow, FailedTypedTrimIsSentOnce) {
  const struct {
    const char* fault;
    std::string script;
    const char* command;
    int edit;
  } cases[] = {
      {"status=03:33", "set 1061 12\nenter", "33+0012", 1061},
      {"status=03:30", "set 1068 12\nenter", "30+0012", 1068},
      {"status=03:31", "click 1055\nset 1056 12\nenter", "31+0012", 1056},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    FactoryBench b;
    b.AddFault(c.fault);
    int focusAfterFailure = 0;
    b.platform.QueueScript(c.script + "\nanswer ok");
    b.platform.QueueCall([&](ui::HeadlessDialog& d) { focusAfterFailure = d.Focus(); });
    b.platform.QueueScript("leave " + std::to_string(c.edit) + "\nfocus " + std::to_string(c.edit) +
                           "\nenter");
    b.Run("answer ok");
    EXPECT_EQ(focusAfterFailure, c.edit);
    // Three tries of the first send; the plain leave sends nothing; the
    // second Enter sends again.
    EXPECT_EQ(b.Frames(), FramesOf(std::vector<std::string>(6, c.command)));
    EXPECT_EQ(b.Messages(), std::vector<std::string>(2, kIrregular));
  }
}

TEST(FactoryWindow, SaveAsFactoryConfigurationAsksFirst) {
  const struct {
    const char* answer;
    std::vector<std::string> commands;
  } cases[] = {{"ok", {"59"}}, {"cancel", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    FactoryBench b;
    b.Run(std::string("set 1068 100\nclick 1057\nclick 1067\nanswer ") + c.answer +
          "\nexpect-message Save it in the memory as factory configuration. OK?");
    std::vector<std::string> expected = {"3000101"};
    expected.insert(expected.end(), c.commands.begin(), c.commands.end());
    EXPECT_EQ(b.Frames(), FramesOf(expected));
    // What "29" returns to: the saved trim, or the unit's own.
    ASSERT_EQ(SendReturnToDefault(b.link), kResultOk);
    EXPECT_EQ(b.Field(sim::RecordField::kDaZero), c.commands.empty() ? "06554" : "00101");
  }
}

}  // namespace
}  // namespace norvane::tools::testing
