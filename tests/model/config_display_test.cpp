// The record display: every code of every group, codes the window has no
// button for, and the numbers in plain decimal.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/model/config_window_fixture.h"

namespace norvane::model::testing {
namespace {

using sim::RecordField;

struct Shown {
  const char* model;
  RecordField field;
  const char* code;
  std::vector<std::string> messages;
  int checked;                // the button that shows the code; 0: none of `group`
  std::pair<int, int> group;  // identifiers of the group's buttons
};

constexpr std::pair<int, int> kSensors{1000, 1015};
constexpr std::pair<int, int> kMillivolt{1016, 1023};
constexpr std::pair<int, int> kVolt6150{1166, 1176};
constexpr std::pair<int, int> kVolt6124{1154, 1165};
constexpr std::pair<int, int> kBurnout{1026, 1030};
constexpr std::pair<int, int> kPause{1032, 1034};
constexpr std::pair<int, int> kOutput{1038, 1040};

const char* kUserCoefficient = "USER COEFFICIENT NOT USABLE IN THIS VERSION";

TEST(ConfigDisplay, EveryCodeChecksItsButtonOrSaysWhyNot) {
  const Shown cases[] = {
      // Sensor type.
      {"6150", RecordField::kSensorType, "0", {}, 1000, kSensors},
      {"6150", RecordField::kSensorType, "F", {}, 1015, kSensors},
      {"6150", RecordField::kSensorType, "1", {"ERR(tc)"}, 0, kSensors},
      {"6121", RecordField::kSensorType, "A", {}, 1010, kSensors},
      {"6121", RecordField::kSensorType, "0", {kUserCoefficient}, 0, kSensors},
      {"6121", RecordField::kSensorType, "B", {"ERR(tc)"}, 0, kSensors},
      {"6122", RecordField::kSensorType, "E", {}, 1014, kSensors},
      {"6122", RecordField::kSensorType, "0", {kUserCoefficient}, 0, kSensors},
      {"6122", RecordField::kSensorType, "1", {"ERR(tc)"}, 0, kSensors},
      {"6123", RecordField::kSensorType, "F", {}, 1015, kSensors},
      {"6123", RecordField::kSensorType, "0", {}, 0, kSensors},
      {"6123", RecordField::kSensorType, "E", {"ERR(tc)"}, 0, kSensors},
      {"6124", RecordField::kSensorType, "0", {kUserCoefficient}, 0, kSensors},
      {"6124", RecordField::kSensorType, "b", {"ERR(tc)"}, 0, kSensors},
      // Input range.
      {"6150", RecordField::kInputRange, "3", {}, 1166, kVolt6150},
      {"6150", RecordField::kInputRange, "D", {}, 1176, kVolt6150},
      {"6150", RecordField::kInputRange, "2", {"ERR(ir)"}, 0, kVolt6150},
      {"6124", RecordField::kInputRange, "8", {}, 1159, kVolt6124},
      {"6124", RecordField::kInputRange, "9", {}, 1161, kVolt6124},
      {"6124", RecordField::kInputRange, "E", {"ERR(ir)"}, 0, kVolt6124},
      {"6123", RecordField::kInputRange, "7", {}, 1023, kMillivolt},
      {"6123", RecordField::kInputRange, "8", {"ERR(ir)"}, 0, kMillivolt},
      {"6122", RecordField::kInputRange, "0", {}, 1016, kMillivolt},
      // Output range.
      {"6121", RecordField::kOutputRange, "2", {}, 1039, kOutput},
      {"6121", RecordField::kOutputRange, "3", {}, 1040, kOutput},
      {"6150", RecordField::kOutputRange, "5", {"ERR(or)"}, 0, kOutput},
      // Burn-out; the detection-current-off codes check their hidden buttons,
      // an unknown code is reported with the input range's text.
      {"6123", RecordField::kBurnout, "0", {}, 1026, kBurnout},
      {"6123", RecordField::kBurnout, "1", {}, 1027, kBurnout},
      {"6123", RecordField::kBurnout, "2", {}, 1028, kBurnout},
      {"6122", RecordField::kBurnout, "4", {}, 1030, kBurnout},
      {"6121", RecordField::kBurnout, "5", {"ERR(ir)"}, 0, kBurnout},
      // Pause output.
      {"6124", RecordField::kPauseOutput, "1", {}, 1033, kPause},
      {"6150", RecordField::kPauseOutput, "2", {}, 1034, kPause},
      {"6122", RecordField::kPauseOutput, "3", {"ERR(po)"}, 0, kPause},
  };
  for (const Shown& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " code \"" + c.code + "\"");
    Bench b;
    b.Connect(c.model, [&](sim::Conditioner& unit) { unit.SetField(c.field, c.code); });
    for (size_t i = 0; i < c.messages.size(); ++i) b.Queue("answer ok");
    b.Inspect([&](ui::HeadlessDialog& d) {
      EXPECT_EQ(d.CheckedRadio(c.group.first, c.group.second), c.checked);
    });
    b.RunWindow();
    EXPECT_EQ(b.Messages(), c.messages);
    EXPECT_TRUE(b.Frames().empty());
  }
}

TEST(ConfigDisplay, UnknownCodesAreReportedInDisplayOrder) {
  Bench b;
  b.Connect("6122", [](sim::Conditioner& unit) {
    unit.SetField(RecordField::kSensorType, "7");
    unit.SetField(RecordField::kInputRange, "9");
    unit.SetField(RecordField::kOutputRange, "8");
    unit.SetField(RecordField::kBurnout, "9");
    unit.SetField(RecordField::kPauseOutput, "9");
  });
  b.Queue("answer ok\nanswer ok\nanswer ok\nanswer ok\nanswer ok");
  b.RunWindow();
  EXPECT_EQ(b.Messages(),
            (std::vector<std::string>{"ERR(tc)", "ERR(ir)", "ERR(or)", "ERR(ir)", "ERR(po)"}));
}

TEST(ConfigDisplay, NumbersArePlainDecimal) {
  Bench b;
  b.Connect("6123", [](sim::Conditioner& unit) {
    unit.SetField(RecordField::kZeroPoint, "-0000200");
    unit.SetField(RecordField::kSpanPoint, "+0000100");
    unit.SetField(RecordField::kPauseTime, "07");
    unit.SetField(RecordField::kUserZero, "-0012");
    unit.SetField(RecordField::kUserSpan, "+2047");
  });
  b.Inspect([](ui::HeadlessDialog& d) {
    EXPECT_EQ(d.Text(1024), "-200");
    EXPECT_EQ(d.Text(1025), "100");
    EXPECT_EQ(d.Text(1035), "7");
    EXPECT_EQ(d.Text(1036), "-12");
    EXPECT_EQ(d.Text(1037), "2047");
  });
  b.RunWindow();
  EXPECT_TRUE(b.Messages().empty());
}

// The thermocouple window shows burn-out UP or DOWN with 160mV in place of
// the ranges burn-out detection cannot use; the other codes leave them.
TEST(ConfigDisplay, ThermocoupleBurnoutUpOrDownBringsWideRangesDownTo160mV) {
  const struct {
    const char* range;
    const char* burnout;
    int shownRange;
  } cases[] = {
      {"4", "3", 1019}, {"5", "4", 1019}, {"7", "3", 1019}, {"3", "4", 1019},
      {"2", "3", 1018}, {"5", "0", 1021}, {"5", "1", 1021}, {"6", "2", 1022},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("range ") + c.range + " burn-out " + c.burnout);
    Bench b;
    b.Connect("6121", [&](sim::Conditioner& unit) {
      unit.SetField(RecordField::kInputRange, c.range);
      unit.SetField(RecordField::kBurnout, c.burnout);
    });
    b.Inspect([&](ui::HeadlessDialog& d) { EXPECT_EQ(d.CheckedRadio(1016, 1023), c.shownRange); });
    b.RunWindow();
  }
  // Other windows keep the record's range.
  Bench b;
  b.Connect("6122", [&](sim::Conditioner& unit) {
    unit.SetField(RecordField::kInputRange, "5");
    unit.SetField(RecordField::kBurnout, "3");
  });
  b.Inspect([&](ui::HeadlessDialog& d) { EXPECT_EQ(d.CheckedRadio(1016, 1023), 1021); });
  b.RunWindow();
}

TEST(ConfigDisplay, UnitLabelsFollowTheRangeInVoltageAndCurrentWindows) {
  const struct {
    const char* model;
    const char* range;
    const char* unit;
  } cases[] = {
      {"6150", "3", "mV"}, {"6150", "7", "mV"}, {"6150", "8", "uA"}, {"6150", "D", "uA"},
      {"6124", "7", "mV"}, {"6124", "8", "uA"}, {"6124", "B", "uA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " range " + c.range);
    Bench b;
    b.Connect(c.model,
              [&](sim::Conditioner& unit) { unit.SetField(RecordField::kInputRange, c.range); });
    b.Inspect([&](ui::HeadlessDialog& d) {
      EXPECT_EQ(d.Text(1151), c.unit);
      EXPECT_EQ(d.Text(1152), c.unit);
    });
    b.RunWindow();
  }
}

TEST(ConfigDisplay, WindowStartsWithTheTimeSpinAt0To60) {
  Bench b;
  b.Connect("6150");
  b.Queue("dump");
  b.RunWindow();
  const std::vector<std::string>& t = b.platform.Transcript();
  EXPECT_NE(std::find(t.begin(), t.end(),
                      "dump: 1144 spin \"\" checked=- visible=1 enabled=1 "
                      "range=0..60"),
            t.end());
}

}  // namespace
}  // namespace norvane::model::testing
