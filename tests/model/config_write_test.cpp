// CONFIG of the five configuration windows against the simulated conditioner:
// the frames on the line, byte for byte, the stop at the first failure, and
// the checks that run before and between the commands.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>

#include "tests/model/config_window_fixture.h"

namespace norvane::model::testing {
namespace {

using sim::RecordField;

// What CONFIG sends for a new unit of each line, left as it came.
struct LineWrite {
  const char* model;
  int configButton;
  std::vector<std::string> commands;
};

const std::vector<LineWrite>& FactoryWrites() {
  static const std::vector<LineWrite> writes = {
      {"6150", 1177, {"010", "02B", "131", "03+0004000", "04+0020000", "070", "0802", "61"}},
      {"6121", 1134, {"011", "022", "131", "03+0000000", "04+0001000", "053", "070", "0802", "61"}},
      {"6122", 1135, {"01B", "025", "131", "03+0000000", "04+0000200", "053", "070", "0802", "61"}},
      {"6123", 1136, {"01F", "020", "131", "03+0000000", "04+0009000", "053", "070", "0802", "61"}},
      {"6124", 1145, {"01F", "02B", "131", "03+0004000", "04+0020000", "070", "0802", "61"}},
  };
  return writes;
}

std::string Click(int id) {
  return "click " + std::to_string(id) + "\n";
}

TEST(ConfigWindow, ConfigSendsEachLinesSettingsInOrderAndReadsThemBack) {
  for (const LineWrite& line : FactoryWrites()) {
    SCOPED_TRACE(line.model);
    Bench b;
    b.Connect(line.model);
    b.Queue(Click(line.configButton));
    b.RunWindow();
    EXPECT_EQ(b.Frames(), FramesOf(line.commands));
    EXPECT_TRUE(b.Messages().empty());
    EXPECT_TRUE(b.run.SettingsWritten);
  }
}

// The line pulled out during CONFIG: the step's tries fail at once (nothing
// can go out or come back on a gone line), so CONFIG ends with the
// exchange's message and the step's own, not after three time-outs.
TEST(ConfigWindow, LinePulledDuringConfigEndsItAtOnce) {
  Bench b;
  b.Connect("6121");
  b.AddFault("hang-up:02:1");
  b.Queue(Click(1134) + "answer ok\nanswer ok\n");
  const auto began = std::chrono::steady_clock::now();
  b.RunWindow();
  const auto took = std::chrono::steady_clock::now() - began;
  EXPECT_EQ(b.Frames(), FramesOf({"011", "022"}));
  EXPECT_EQ(b.Messages(), (std::vector<std::string>{"COMMUNICATION TIME OUT. CHECK CONNECTION",
                                                    "ERR(cmdRange)"}));
  EXPECT_LT(took, std::chrono::seconds(3));
  EXPECT_FALSE(b.run.SettingsWritten);
}

// The road a technician takes on a thermocouple unit: START, sensor B,
// CONFIG, EXIT, and a second START that shows what was written.
TEST(ConfigWindow, SensorChangeOnThermocoupleUnitIsWrittenAndShownAtTheNextStart) {
  Bench b;
  b.Connect("6121");
  b.Queue(Click(1005) + Click(1134) + Click(2));
  EXPECT_EQ(b.RunWindow(), 2);
  EXPECT_EQ(b.Frames(), FramesOf({"015", "021", "131", "03+0000600", "04+0001000", "053", "070",
                                  "0802", "61"}));
  EXPECT_TRUE(b.run.SettingsWritten);

  b.ReadRecord();
  b.Inspect([](ui::HeadlessDialog& d) {
    EXPECT_TRUE(d.IsChecked(1005));
    EXPECT_TRUE(d.IsChecked(1017));  // 40mV
    EXPECT_EQ(d.Text(1024), "600");
    EXPECT_EQ(d.Text(1025), "1000");
  });
  b.RunWindow();
  EXPECT_TRUE(b.Messages().empty());
}

// A refusal at any step: the exchange's message, the step's own text, and
// nothing after it. "61" has no text of its own and leaves the flag unset.
struct Refusal {
  const char* model;
  int configButton;
  std::vector<std::string> sent;  // the refused command last; the link tries it three times
};

std::string StepMessage(const std::string& code) {
  static const std::map<std::string, std::string> texts = {
      {"01", "ERR(cmdTcType)"},   {"02", "ERR(cmdRange)"},        {"13", "ERR(cmdOut)"},
      {"03", "ERR(cmdT_0)"},      {"04", "ERR(cmdT_100)"},        {"05", "ERR(cmdBurnout)"},
      {"07", "ERR(cmdPauseout)"}, {"08", "ERR(cmdPauseoutTime)"}, {"61", ""},
  };
  return texts.at(code);
}

std::vector<Refusal> RefusalAtEachStep() {
  std::vector<Refusal> cases;
  for (const LineWrite& line : FactoryWrites()) {
    for (size_t refused = 0; refused < line.commands.size(); ++refused) {
      Refusal c{line.model, line.configButton, {}};
      c.sent.assign(line.commands.begin(), line.commands.begin() + refused + 1);
      cases.push_back(c);
    }
  }
  return cases;
}

class ConfigRefusal : public ::testing::TestWithParam<Refusal> {
 protected:
  Bench b;
};

TEST_P(ConfigRefusal, StopsAtTheRefusedStep) {
  const Refusal& c = GetParam();
  const std::string refused = c.sent.back().substr(0, 2);
  b.Connect(c.model);
  const SettingsRecord before = b.run.StoredSettings;
  b.AddFault("status=03:" + refused);
  const std::string step = StepMessage(refused);
  b.Queue(Click(c.configButton) + "answer ok\n" + (step.empty() ? "" : "answer ok\n"));
  b.RunWindow();

  std::vector<std::string> expected = FramesOf(c.sent);
  expected.push_back(expected.back());
  expected.push_back(expected.back());
  EXPECT_EQ(b.Frames(), expected);
  std::vector<std::string> messages = {"IRREGULAR RESPONSE RECEIVED"};
  if (!step.empty()) messages.push_back(step);
  EXPECT_EQ(b.Messages(), messages);
  EXPECT_FALSE(b.run.SettingsWritten);
  EXPECT_EQ(b.run.StoredSettings.sensorType, before.sensorType);
}

std::string RefusalName(const ::testing::TestParamInfo<Refusal>& info) {
  return std::string("M") + info.param.model + "_refused_" + info.param.sent.back().substr(0, 2);
}

INSTANTIATE_TEST_SUITE_P(EveryStep, ConfigRefusal, ::testing::ValuesIn(RefusalAtEachStep()),
                         RefusalName);

// The span check of the 6150, 6123 and 6124 windows runs after "01" and "02";
// its limits are inclusive.
TEST(ConfigWindow, SpanCheckStopsAfterSensorAndRangeAreWritten) {
  const struct {
    const char* model;
    int configButton;
    int rangeButton;
    const char* zero;
    const char* span;
    std::vector<std::string> sentWhenRefused;  // empty: the span is accepted
  } cases[] = {
      {"6123", 1136, 1016, "0", "4000", {"01F", "020"}},
      {"6123", 1136, 1016, "0", "5000", {}},
      {"6123", 1136, 1016, "-9000", "9000", {}},  // 18000, the maximum
      {"6123", 1136, 1022, "-499", "499", {}},    // 1.28V: 998 within 577..999
      {"6123", 1136, 1022, "0", "576", {"01F", "026"}},
      {"6150", 1177, 1171, "0", "999", {"010", "028"}},
      {"6150", 1177, 1171, "-2000", "2000", {}},
      {"6150", 1177, 1176, "-32000", "18000", {}},  // 50mA: 50000, the maximum
      {"6150", 1177, 1176, "-32000", "-1", {"010", "02D"}},
      {"6124", 1145, 1154, "0", "1999", {"01F", "023"}},
      {"6124", 1145, 1154, "-4000", "4000", {}},
      {"6124", 1145, 1161, "0", "-2000", {"01F", "029"}},  // a falling scale is no span
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " range " + std::to_string(c.rangeButton) + " " + c.zero +
                 ".." + c.span);
    Bench b;
    b.Connect(c.model);
    b.Queue(Click(c.rangeButton) + "set 1024 " + c.zero + "\nset 1025 " + c.span + "\n" +
            Click(c.configButton));
    if (!c.sentWhenRefused.empty()) b.Queue("answer ok");
    b.RunWindow();
    if (c.sentWhenRefused.empty()) {
      EXPECT_TRUE(b.Messages().empty());
      EXPECT_TRUE(b.run.SettingsWritten);
    } else {
      EXPECT_EQ(b.Frames(), FramesOf(c.sentWhenRefused));
      EXPECT_EQ(b.Messages(), std::vector<std::string>{"ERR(InputRange SPAN)"});
      EXPECT_FALSE(b.run.SettingsWritten);
    }
  }
}

// Beside "ERR(InputRange SPAN)": the span typed and the one the checked range
// allows, in the unit shown beside the edits (mV or uA by the range on the
// 6150 and 6124, the line's own on the 6123).
TEST(ConfigWindow, SpanRefusalSaysTheSpanTheRangeAllows) {
  const struct {
    const char* model;
    int configButton;
    int rangeButton;
    const char* zero;
    const char* span;
    const char* reason;
  } cases[] = {
      {"6123", 1136, 1016, "0", "4000",
       "100% minus 0% is 4000 mV; the input range 20mV allows a span of 5000 to 18000 mV."},
      {"6150", 1177, 1171, "0", "999",
       "100% minus 0% is 999 uA; the input range 2mA allows a span of 1000 to 4000 uA."},
      {"6124", 1145, 1154, "0", "1999",
       "100% minus 0% is 1999 mV; the input range 4V allows a span of 2000 to 8000 mV."},
      {"6124", 1145, 1161, "0", "-2000",
       "100% minus 0% is -2000 uA; the input range 4mA allows a span of 2000 to 8000 uA."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.zero + ".." + c.span);
    Bench b;
    b.Connect(c.model);
    b.Queue(Click(c.rangeButton) + "set 1024 " + c.zero + "\nset 1025 " + c.span + "\n" +
            Click(c.configButton) + "answer ok\n");
    b.RunWindow();
    EXPECT_EQ(b.Messages(), std::vector<std::string>{"ERR(InputRange SPAN)"});
    EXPECT_EQ(b.platform.Reasons(), std::vector<std::string>{c.reason});
  }
}

TEST(ConfigWindow, BurnoutUpOn640mVStopsBeforeAnyCommand) {
  Bench b;
  b.Connect("6121");
  // Only a loaded configuration could bring this pair; set it as one would.
  b.Inspect([](ui::HeadlessDialog& d) {
    d.CheckRadio(1016, 1023, 1021);
    d.CheckRadio(1026, 1030, 1029);
  });
  b.Queue("click 1134\nanswer ok");
  b.RunWindow();
  EXPECT_TRUE(b.Frames().empty());
  EXPECT_EQ(b.Messages(), std::vector<std::string>{"ADC Select"});
}

TEST(ConfigWindow, BurnoutUpIn640mVRecordIsShownAs160mVAndPassesTheAdcCheck) {
  Bench b;
  b.Connect("6121", [](sim::Conditioner& unit) {
    unit.SetField(RecordField::kInputRange, "5");
    unit.SetField(RecordField::kBurnout, "3");
  });
  b.Inspect([](ui::HeadlessDialog& d) {
    EXPECT_TRUE(d.IsChecked(1019));
    EXPECT_FALSE(d.IsChecked(1021));
  });
  b.Queue("click 1134");
  b.RunWindow();
  EXPECT_EQ(b.Frames(), FramesOf({"011", "023", "131", "03+0000000", "04+0001000", "053", "070",
                                  "0802", "61"}));
}

// Fixed outputs are taken from the record, whatever the (hidden) buttons say,
// and never sent.
TEST(ConfigWindow, FixedOutputIsShownAndNeverSent) {
  const struct {
    char code;
    const char* text;
  } cases[] = {{'0', "Output Voltage(Fixed)"}, {'4', "Output 4-20mA(Fixed)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Bench b;
    b.Connect("6122", [&](sim::Conditioner& unit) { unit.SetFixedOutput(c.code); });
    b.Inspect([&](ui::HeadlessDialog& d) {
      EXPECT_TRUE(d.IsVisible(1138));
      EXPECT_EQ(d.Text(1138), c.text);
      for (int id : {1038, 1039, 1040}) EXPECT_FALSE(d.IsVisible(id)) << id;
      d.CheckRadio(1038, 1040, 1040);  // what the user can no longer do
    });
    b.Queue("click 1135");
    b.RunWindow();
    EXPECT_EQ(b.Frames(),
              FramesOf({"01B", "025", "03+0000000", "04+0000200", "053", "070", "0802", "61"}));
    EXPECT_TRUE(b.Messages().empty());
    EXPECT_TRUE(b.run.SettingsWritten);
  }
}

// A new output range invalidates the user trim made at the old one: every
// window but the 6150 window says so, and the configuration still counts as
// written.
TEST(ConfigWindow, OutputRangeChangeAsksForTheTrimAgain) {
  for (const LineWrite& line : FactoryWrites()) {
    SCOPED_TRACE(line.model);
    Bench b;
    const bool warns = std::string(line.model) != "6150";
    b.Connect(line.model);
    b.Queue(Click(1040) + Click(line.configButton));
    if (warns) b.Queue("answer ok");
    b.RunWindow();
    ASSERT_GE(b.Frames().size(), 3u);
    EXPECT_EQ(b.Frames()[2], FrameOf("133"));
    EXPECT_EQ(b.run.StoredSettings.outputRange, "3");
    EXPECT_EQ(b.Messages(), warns ? std::vector<std::string>{"OUTPUT RANGE IS CHANGED. RETRY "
                                                             "CONVERSION ADJUSTMENT."}
                                  : std::vector<std::string>{});
    EXPECT_TRUE(b.run.SettingsWritten);
  }
}

// A group the record left unchecked stops CONFIG at its selector.
TEST(ConfigWindow, UncheckedGroupStopsConfigWithNoSelect) {
  const struct {
    RecordField field;
    const char* code;
    const char* displayMessage;
    std::vector<std::string> sent;
  } cases[] = {
      {RecordField::kSensorType, "F", "ERR(tc)", {}},
      {RecordField::kInputRange, "9", "ERR(ir)", {"011"}},
      {RecordField::kOutputRange, "7", "ERR(or)", {"011", "022"}},
      {RecordField::kBurnout, "8", "ERR(ir)", {"011", "022", "131", "03+0000000", "04+0001000"}},
      {RecordField::kPauseOutput,
       "3",
       "ERR(po)",
       {"011", "022", "131", "03+0000000", "04+0001000", "053"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.displayMessage);
    Bench b;
    b.Connect("6121", [&](sim::Conditioner& unit) { unit.SetField(c.field, c.code); });
    b.Queue("answer ok\nclick 1134\nanswer ok");
    b.RunWindow();
    EXPECT_EQ(b.Frames(), FramesOf(c.sent));
    EXPECT_EQ(b.Messages(), (std::vector<std::string>{c.displayMessage, "No Select"}));
    EXPECT_FALSE(b.run.SettingsWritten);
  }
}

TEST(ConfigWindow, ReadBackDoesNotRewriteTheControls) {
  Bench b;
  b.Connect("6123");
  b.Queue("set 1024 0100\nclick 1136");
  b.Inspect([](ui::HeadlessDialog& d) { EXPECT_EQ(d.Text(1024), "0100"); });
  b.RunWindow();
  EXPECT_EQ(b.Frames()[3], FrameOf("03+0000100"));
  EXPECT_EQ(b.run.StoredSettings.zeroPoint, "+0000100");
}

TEST(ConfigWindow, ExitAndEscapeCloseWithoutSending) {
  for (const char* key : {"click 2", "escape"}) {
    SCOPED_TRACE(key);
    Bench b;
    b.Connect("6124");
    b.Queue(key);
    EXPECT_EQ(b.RunWindow(), 2);
    EXPECT_TRUE(b.Frames().empty());
  }
}

// Every CONFIG press that sent anything leaves one audit row, ok or where it
// stopped; a press refused before its first command leaves none.
TEST(ConfigWindow, EachPressThatWritesLeavesOneAuditRow) {
  const struct {
    const char* what;
    const char* model;
    std::function<void(sim::Conditioner&)> prepare;
    std::string script;  // with the answers to its messages
    const char* fault;   // nullptr: none
    const char* result;  // nullptr: no row
    const char* step;
  } cases[] = {
      {"written", "6121", nullptr, "click 1134\n", nullptr, "ok", ""},
      {"range refused", "6121", nullptr, "click 1134\nanswer ok\nanswer ok\n", "status=03:02",
       "failed", "2 of 9 ERR(cmdRange)"},
      {"read-back refused", "6121", nullptr, "click 1134\nanswer ok\n", "status=03:61", "failed",
       "9 of 9"},
      // No "13" for a fixed output, no "05" on the 6124: eight steps.
      {"fixed output", "6122", [](sim::Conditioner& u) { u.SetFixedOutput('4'); },
       "click 1135\nanswer ok\nanswer ok\n", "status=03:08", "failed",
       "7 of 8 ERR(cmdPauseoutTime)"},
      {"no burn-out", "6124", nullptr, "click 1145\nanswer ok\nanswer ok\n", "status=03:08",
       "failed", "7 of 8 ERR(cmdPauseoutTime)"},
      {"span out of its limits", "6123", nullptr,
       "set 1024 0\nset 1025 4000\nclick 1136\nanswer ok\n", nullptr, "failed",
       "3 of 9 ERR(InputRange SPAN)"},
      {"no output range", "6121",
       [](sim::Conditioner& u) { u.SetField(RecordField::kOutputRange, "7"); },
       "answer ok\nclick 1134\nanswer ok\n", nullptr, "failed", "3 of 9 No Select"},
      {"no sensor", "6121", [](sim::Conditioner& u) { u.SetField(RecordField::kSensorType, "F"); },
       "answer ok\nclick 1134\nanswer ok\n", nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bench b;
    b.Connect(c.model, c.prepare);
    if (c.fault) b.AddFault(c.fault);
    b.Queue(c.script);
    b.RunWindow();
    if (c.result == nullptr) {
      EXPECT_TRUE(b.audit.rows.empty()) << ::testing::PrintToString(b.audit.rows);
      continue;
    }
    ASSERT_EQ(b.audit.rows.size(), 1u) << ::testing::PrintToString(b.audit.rows);
    const AuditRow& row = b.audit.rows[0];
    EXPECT_EQ(row.operation, "CONFIG");
    EXPECT_EQ(row.result, c.result);
    EXPECT_EQ(row.step, c.step);
    EXPECT_EQ(row.port, b.device->DevicePath());
    EXPECT_EQ(row.model, std::string(c.model) + "-A01");
    EXPECT_EQ(row.serial, "124001");
    EXPECT_TRUE(row.files.empty());
  }
}

// The row names the unit as read back after the write.
TEST(ConfigWindow, AuditRowTakesTheSerialOfTheReadBack) {
  Bench b;
  b.Connect("6121");
  b.run.StoredSettings.serialNumber = "999999";  // as if left from another unit
  b.Queue("click 1134\n");
  b.RunWindow();
  ASSERT_EQ(b.audit.rows.size(), 1u);
  EXPECT_EQ(b.audit.rows[0].serial, "124001");
}

}  // namespace
}  // namespace norvane::model::testing
