// What the configuration window does while the user edits: the scale clamps,
// the automatic input ranges, the TIME check, the user zero/span trim and
// RETURN TO DEFAULT.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/model/config_window_fixture.h"

namespace norvane::model::testing {
namespace {

using sim::RecordField;

bool HasLine(const std::vector<std::string>& transcript, const std::string& line) {
  return std::find(transcript.begin(), transcript.end(), line) != transcript.end();
}

TEST(ConfigEdit, ScaleEditIsClampedToTheSelectionWhenLeft) {
  const struct {
    const char* model;
    const char* before;  // actions first
    int edit;
    const char* typed;
    const char* shown;
  } cases[] = {
      {"6121", "", 1024, "99999", "1200"},  // K
      {"6121", "", 1024, "-500", "-200"},
      {"6121", "", 1025, "1200", "1200"},
      {"6121", "", 1025, "-200", "-200"},
      {"6121", "", 1024, "0100", "0100"},              // within the limits: as typed
      {"6121", "", 1024, "abc", "abc"},                // no number is 0, within the limits
      {"6121", "click 1003\n", 1024, "-1", "0"},       // J
      {"6121", "click 1005\n", 1025, "1701", "1700"},  // B
      {"6122", "click 1014\n", 1025, "700", "649"},    // Pt50
      {"6122", "click 1013\n", 1025, "511", "510"},    // JPt100
      {"6122", "click 1011\n", 1024, "-201", "-200"},  // Pt100(ITS-90)
      {"6123", "", 1024, "9001", "9000"},              // 20mV
      {"6123", "click 1021\n", 1024, "-288001", "-288000"},
      {"6123", "click 1022\n", 1024, "-500", "-499"},  // 1.28V
      {"6123", "click 1023\n", 1025, "1001", "1000"},
      {"6150", "click 1176\n", 1024, "-32001", "-32000"},  // 50mA
      {"6150", "click 1176\n", 1024, "-32000", "-32000"},
      {"6150", "click 1176\n", 1025, "50001", "50000"},
      {"6150", "click 1171\n", 1025, "2001", "2000"},  // 2mA
      {"6150", "click 1170\n", 1024, "-60001", "-60000"},
      {"6124", "click 1165\n", 1024, "-50000", "-32000"},
      {"6124", "", 1025, "16001", "16000"},  // 16mA
      {"6124", "click 1157\n", 1025, "99999999999", "32000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.before + std::to_string(c.edit) + " " + c.typed);
    Bench b;
    b.Connect(c.model);
    b.Queue(std::string(c.before) + "set " + std::to_string(c.edit) + " " + c.typed + "\nleave " +
            std::to_string(c.edit));
    b.Inspect([&](ui::HeadlessDialog& d) { EXPECT_EQ(d.Text(c.edit), c.shown); });
    b.RunWindow();
    EXPECT_TRUE(b.Messages().empty());
    EXPECT_TRUE(b.Frames().empty());
  }
}

TEST(ConfigEdit, WithoutSelectionBothLimitsAreZero) {
  Bench b;
  b.Connect("6121", [](sim::Conditioner& unit) { unit.SetField(RecordField::kSensorType, "0"); });
  b.Queue("answer ok\nset 1024 55\nleave 1024");
  b.Inspect([](ui::HeadlessDialog& d) { EXPECT_EQ(d.Text(1024), "0"); });
  b.RunWindow();
}

// Sensor clicks in the thermocouple and RTD windows choose the input range;
// range clicks in the other windows set the units. Both re-clamp the edits.
TEST(ConfigEdit, ClicksChooseRangesAndUnitsAndReclampBothEdits) {
  const struct {
    const char* model;
    const char* zero;  // the record's scale
    const char* span;
    int click;
    int range;  // checked afterwards
    const char* shownZero;
    const char* shownSpan;
    const char* unit;  // 1151/1152; nullptr where the labels are fixed
  } cases[] = {
      {"6121", "+0000000", "+0001000", 1005, 1017, "600", "1000", nullptr},   // B: 40mV
      {"6121", "-0000500", "+0009999", 1001, 1018, "-200", "1200", nullptr},  // K: 80mV
      {"6121", "+0000000", "+0001000", 1002, 1019, "0", "800", nullptr},      // E: 160mV
      {"6121", "+0000000", "+0001000", 1004, 1017, "0", "350", nullptr},      // T: 40mV
      {"6121", "+0000000", "+0003000", 1010, 1018, "0", "2000", nullptr},     // W5Re: 80mV
      {"6122", "-0000300", "+0000700", 1014, 1020, "-200", "649", nullptr},   // Pt50: 320mV
      {"6122", "+0000000", "+0000700", 1012, 1021, "0", "660", nullptr},      // Pt100(IPTS-68)
      {"6123", "+0000000", "+0009000", 1022, 1022, "0", "499", nullptr},      // 1.28V
      {"6150", "+0004000", "+0020000", 1171, 1171, "2000", "2000", "uA"},     // 2mA
      {"6150", "+0004000", "+0020000", 1166, 1166, "4000", "4000", "mV"},     // 4V
      {"6124", "-0040000", "+0020000", 1163, 1163, "-16000", "16000", "uA"},  // 16mA
      {"6124", "-0040000", "+0070000", 1158, 1158, "-40000", "60000", "mV"},  // 60V
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " click " + std::to_string(c.click));
    Bench b;
    b.Connect(c.model, [&](sim::Conditioner& unit) {
      unit.SetField(RecordField::kZeroPoint, c.zero);
      unit.SetField(RecordField::kSpanPoint, c.span);
      // Start at the other unit, so the click has to change the labels.
      if (c.unit != nullptr) {
        unit.SetField(RecordField::kInputRange, std::string(c.unit) == "uA" ? "7" : "8");
      }
    });
    b.Queue("click " + std::to_string(c.click));
    b.Inspect([&](ui::HeadlessDialog& d) {
      EXPECT_TRUE(d.IsChecked(c.range));
      EXPECT_EQ(d.Text(1024), c.shownZero);
      EXPECT_EQ(d.Text(1025), c.shownSpan);
      if (c.unit != nullptr) {
        EXPECT_EQ(d.Text(1151), c.unit);
        EXPECT_EQ(d.Text(1152), c.unit);
      }
    });
    b.RunWindow();
    EXPECT_TRUE(b.Messages().empty());
  }
}

TEST(ConfigEdit, ThermocoupleBurnoutClickBringsWideRangesDownTo160mV) {
  const struct {
    const char* burnout;  // in the record
    int click;
    int range;
  } cases[] = {{"0", 1029, 1019}, {"0", 1030, 1019}, {"1", 1026, 1021}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.click);
    Bench b;
    b.Connect("6121", [&](sim::Conditioner& unit) {
      unit.SetField(RecordField::kInputRange, "5");
      unit.SetField(RecordField::kBurnout, c.burnout);
    });
    b.Queue("click " + std::to_string(c.click));
    b.Inspect([&](ui::HeadlessDialog& d) { EXPECT_EQ(d.CheckedRadio(1016, 1023), c.range); });
    b.RunWindow();
  }
}

TEST(ConfigEdit, TimeMustBeAWholeNumberFrom0To60) {
  // The platform's standard prompts: one for text that is no whole number,
  // one for a number outside the range.
  const char* notANumber = "message: Enter an integer. [OK] icon=warning -> OK";
  const char* outOfRange = "message: Enter an integer between 0 and 60. [OK] icon=warning -> OK";
  const struct {
    const char* typed;
    const char* prompt;  // nullptr: accepted
  } cases[] = {{"0", nullptr},      {"60", nullptr},     {"7", nullptr},
               {" 12 ", nullptr},   {"61", outOfRange},  {"-1", outOfRange},
               {"", notANumber},    {"abc", notANumber}, {"1 2", notANumber},
               {"5s", notANumber}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.typed + "\"");
    Bench b;
    b.Connect("6123");
    b.Queue(std::string("set 1035 ") + c.typed + "\nleave 1035");
    if (c.prompt != nullptr) b.Queue("answer ok");
    b.Inspect([&](ui::HeadlessDialog& d) { EXPECT_EQ(d.Focus(), c.prompt ? 1035 : 0); });
    b.RunWindow();
    if (c.prompt == nullptr) {
      EXPECT_TRUE(b.Messages().empty());
    } else {
      EXPECT_TRUE(HasLine(b.platform.Transcript(), c.prompt));
    }
  }
}

TEST(ConfigEdit, ConfigClickWithBadTimeIsLostToThePrompt) {
  Bench b;
  b.Connect("6124");
  b.Queue("set 1035 75\nclick 1145\nanswer ok");
  b.RunWindow();
  EXPECT_EQ(b.Messages(), std::vector<std::string>{"Enter an integer between 0 and 60."});
  EXPECT_TRUE(b.Frames().empty());
  EXPECT_FALSE(b.run.SettingsWritten);
}

TEST(ConfigEdit, TimeSpinStepsWithin0To60AndConfigSendsTwoDigits) {
  Bench b;
  b.Connect("6150");
  b.Queue("set 1035 59\nleave 1035\nspin 1144 up\nspin 1144 up\nclick 1177");
  b.Inspect([](ui::HeadlessDialog& d) { EXPECT_EQ(d.Text(1035), "60"); });
  b.RunWindow();
  EXPECT_EQ(b.Frames().at(6), FrameOf("0860"));
}

// Step buttons keep the trim within -2047..2047; Enter sends what was typed.
TEST(ConfigEdit, TrimStepsAreClampedAndEnterSendsAsTyped) {
  const struct {
    const char* actions;
    int edit;
    const char* shown;
    std::vector<std::string> sent;
    std::vector<std::string> messages;
  } cases[] = {
      {"set 1036 2047\nclick 1139", 1036, "2047", {"10+2047"}, {}},
      {"set 1036 -2047\nclick 1140", 1036, "-2047", {"10-2047"}, {}},
      {"set 1036 5000\nclick 1139", 1036, "2047", {"10+2047"}, {}},
      {"set 1036 -99999999999\nclick 1139", 1036, "-2047", {"10-2047"}, {}},
      {"set 1037 \nclick 1141", 1037, "1", {"11+0001"}, {}},
      {"set 1037 -7\nclick 1142", 1037, "-8", {"11-0008"}, {}},
      {"set 1036 3\nclick 1141", 1037, "1", {"11+0001"}, {}},  // SPAN + leaves ZERO alone
      {"set 1036 12abc\nenter", 1036, "12", {"10+0012"}, {}},
      {"set 1037 -12\nenter", 1037, "-12", {"11-0012"}, {}},
      {"set 1036 5000\nenter\nanswer ok\nanswer ok",
       1036,
       "5000",
       {"10+5000", "10+5000", "10+5000"},
       {"IRREGULAR RESPONSE RECEIVED", "ERR(zero)"}},
      {"set 1024 5\nenter", 1024, "5", {}, {}},  // Enter elsewhere sends nothing
      {"set 1036 5\nleave 1036\nenter", 1036, "5", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.actions);
    Bench b;
    b.Connect("6122");
    b.Queue(c.actions);
    b.Inspect([&](ui::HeadlessDialog& d) {
      EXPECT_EQ(d.Text(c.edit), c.shown);
      EXPECT_FALSE(d.Ended());
    });
    b.RunWindow();
    EXPECT_EQ(b.Frames(), FramesOf(c.sent));
    EXPECT_EQ(b.Messages(), c.messages);
  }
}

TEST(ConfigEdit, TrimReachesTheUnitAndARefusalKeepsTheAttemptedValue) {
  Bench b;
  b.Connect("6121");
  b.Queue("click 1139\nclick 1139\nclick 1142");
  b.RunWindow();
  EXPECT_EQ(b.Field(RecordField::kUserZero), "+0002");
  EXPECT_EQ(b.Field(RecordField::kUserSpan), "-0001");

  Bench refused;
  refused.Connect("6121");
  refused.AddFault("status=03:11");
  refused.Queue("click 1141\nanswer ok\nanswer ok");
  refused.Inspect([](ui::HeadlessDialog& d) { EXPECT_EQ(d.Text(1037), "1"); });
  refused.RunWindow();
  EXPECT_EQ(refused.Messages(),
            (std::vector<std::string>{"IRREGULAR RESPONSE RECEIVED", "ERR(span)"}));
  EXPECT_EQ(refused.Field(RecordField::kUserSpan), "+0000");
}

TEST(ConfigEdit, ReturnToDefaultAsksThenResetsAndShowsTheUnit) {
  const auto changed = [](sim::Conditioner& unit) {
    unit.SetField(RecordField::kSensorType, "5");
    unit.SetField(RecordField::kInputRange, "1");
    unit.SetField(RecordField::kZeroPoint, "+0000600");
  };
  const std::string question = "DO YOU WANT CONDITIONERS SET TO DEFAULT?";
  const struct {
    const char* answer;
    const char* fault;  // nullptr: none
    std::vector<std::string> sent;
    std::vector<std::string> messages;
    int sensorShown;
  } cases[] = {
      {"ok", nullptr, {"29", "61"}, {question}, 1001},
      {"cancel", nullptr, {}, {question}, 1005},
      {"ok\nanswer ok",
       "status=03:29",
       {"29", "29", "29"},
       {question, "IRREGULAR RESPONSE RECEIVED"},
       1005},
      {"ok\nanswer ok",
       "status=03:61",
       {"29", "61", "61", "61"},
       {question, "IRREGULAR RESPONSE RECEIVED"},
       1005},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.answer) + " " + (c.fault ? c.fault : ""));
    Bench b;
    b.Connect("6121", changed);
    if (c.fault != nullptr) b.AddFault(c.fault);
    b.Queue(std::string("menu 32773\nanswer ") + c.answer);
    b.Inspect([&](ui::HeadlessDialog& d) {
      EXPECT_EQ(d.CheckedRadio(1000, 1015), c.sensorShown);
      EXPECT_EQ(d.Text(1024), c.sensorShown == 1001 ? "0" : "600");
    });
    b.RunWindow();
    EXPECT_EQ(b.Frames(), FramesOf(c.sent));
    EXPECT_EQ(b.Messages(), c.messages);
    EXPECT_FALSE(b.run.SettingsWritten);
    const std::string box = "message: " + question + " [OK CANCEL] icon=question -> " +
                            (std::string(c.answer) == "cancel" ? "CANCEL" : "OK");
    EXPECT_TRUE(HasLine(b.platform.Transcript(), box));
  }
}

}  // namespace
}  // namespace norvane::model::testing
