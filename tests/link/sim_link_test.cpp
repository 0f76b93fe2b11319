// The link against the simulated conditioner: whole command roads as a window
// runs them, with the frames checked on the simulator's transcript and the
// effect read back from the unit.

#include <gtest/gtest.h>

#include "link/coefficient_table.h"
#include "link/commands.h"
#include "link/crc16.h"
#include "link/device_link.h"
#include "link/result_codes.h"
#include "link/settings_record.h"
#include "sim/pty_conditioner.h"
#include "tests/link/recording_notifier.h"

namespace norvane::testing {
namespace {

std::string FrameOf(const std::string& command) {
  return command + Crc16Text(command) + "\r";
}

class SimLink : public ::testing::Test {
 protected:
  void Connect(const std::string& model = "6121") {
    sim::ConditionerConfig config;
    config.modelNumber = model;
    config.longCommandTime = std::chrono::milliseconds(50);
    device = std::make_unique<sim::PtyConditioner>(config);
    ASSERT_EQ(device->Start(), 0);
    link.PortName = device->DevicePath();
    ASSERT_EQ(link.OpenPort(link.PortName), kResultOk) << link.PortLibraryError();
    ASSERT_TRUE(link.SetDefaultTimeouts());
  }

  void TearDown() override {
    link.ClosePort();
    if (device) device->Stop();
  }

  std::vector<std::string> Frames() { return device->Transcript().ReceivedFrames(); }

  SettingsRecord ReadSettings() {
    SettingsRecord record;
    EXPECT_EQ(RequestSettings(link), kResultOk);
    ParseSettings(link.LastAnswer, record);
    return record;
  }

  RecordingNotifier notifier;
  DeviceLink link{notifier};
  std::unique_ptr<sim::PtyConditioner> device;
};

TEST_F(SimLink, ConfigurationRoadIsSentAndReadBack) {
  Connect("6121");
  ASSERT_EQ(StartProgramming(link), kResultOk);
  const SettingsRecord before = ReadSettings();
  EXPECT_EQ(before.model, "6121-A01");
  EXPECT_EQ(before.FamilyCode(), "21");
  EXPECT_EQ(before.serialNumber, "124001");

  EXPECT_EQ(SendSensorType(link, 10), kResultOk);
  EXPECT_EQ(SendAdcRange(link, 7), kResultOk);
  EXPECT_EQ(SendOutputRange(link, 3), kResultOk);
  EXPECT_EQ(SendTemp0(link, -200), kResultOk);
  EXPECT_EQ(SendTemp100(link, 1800), kResultOk);
  EXPECT_EQ(SendBurnout(link, 4), kResultOk);
  EXPECT_EQ(SendPauseOutput(link, 2), kResultOk);
  EXPECT_EQ(SendPauseTime(link, 12), kResultOk);
  EXPECT_EQ(SendUserZero(link, -12), kResultOk);
  EXPECT_EQ(SendUserSpan(link, 2047), kResultOk);
  const SettingsRecord after = ReadSettings();
  EXPECT_EQ(EndProgramming(link), kResultOk);

  EXPECT_EQ(after.sensorType, "A");
  EXPECT_EQ(after.inputRange, "7");
  EXPECT_EQ(after.outputRange, "3");
  EXPECT_EQ(after.zeroPoint, "-0000200");
  EXPECT_EQ(after.spanPoint, "+0001800");
  EXPECT_EQ(after.burnout, "4");
  EXPECT_EQ(after.pauseOutput, "2");
  EXPECT_EQ(after.pauseTime, "12");
  EXPECT_EQ(after.userZero, "-0012");
  EXPECT_EQ(after.userSpan, "+2047");
  EXPECT_EQ(after.adjustedOutputRange, "3");

  const std::vector<std::string> expected = {
      FrameOf("9158205820582058205820"),
      "616BB1\r",
      FrameOf("01A"),
      FrameOf("027"),
      FrameOf("133"),
      FrameOf("03-0000200"),
      FrameOf("04+0001800"),
      FrameOf("054"),
      FrameOf("072"),
      FrameOf("0812"),
      FrameOf("10-0012"),
      FrameOf("11+2047"),
      "616BB1\r",
      "99FA87\r",
  };
  EXPECT_EQ(Frames(), expected);
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(SimLink, FactoryCommandsInBothForms) {
  Connect("6121");
  ASSERT_EQ(StartProgramming(link), kResultOk);
  const struct {
    std::function<int(DeviceLink&)> send;
    const char* command;
    std::string SettingsRecord::*field;  // nullptr: nothing in the record to read back
    const char* stored;
  } cases[] = {
      {[](DeviceLink& l) { return SendDaZeroStep(l, 123); }, "3000123", &SettingsRecord::daZero,
       "00123"},
      {[](DeviceLink& l) { return SendDaZeroValue(l, 65535); }, "30+65535", &SettingsRecord::daZero,
       "65535"},
      {[](DeviceLink& l) { return SendDaSpanStep(l, 0); }, "3100000", &SettingsRecord::daSpan,
       "00000"},
      {[](DeviceLink& l) { return SendDaSpanValue(l, 123); }, "31+0123", &SettingsRecord::daSpan,
       "00123"},
      {[](DeviceLink& l) { return SendOffsetStep(l, -12); }, "33-00012",
       &SettingsRecord::coldJunctionOffset, "-00012"},
      {[](DeviceLink& l) { return SendOffsetValue(l, 32767); }, "33+32767",
       &SettingsRecord::coldJunctionOffset, "+32767"},
      {[](DeviceLink& l) { return SendBurnoutTime(l, 60); }, "0660", &SettingsRecord::burnoutTime,
       "60"},
      {[](DeviceLink& l) { return SendSerialNumber(l, "X12345"); }, "41X12345",
       &SettingsRecord::serialNumber, "X12345"},
      {SendInternalAutoZero, "12", nullptr, nullptr},
      {SendInputAutoZero, "32", nullptr, nullptr},
      {SendInputAutoSpan, "35", nullptr, nullptr},
      {SaveFactoryConfiguration, "59", nullptr, nullptr},
      {SendReturnToDefault, "29", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    device->Transcript().Clear();
    EXPECT_EQ(c.send(link), kResultOk) << c.command;
    EXPECT_EQ(Frames(), std::vector<std::string>{FrameOf(c.command)}) << c.command;
    if (c.field != nullptr) {
      EXPECT_EQ(ReadSettings().*c.field, c.stored) << c.command;
    }
  }
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(SimLink, ConversionCoefficientsWrittenAndReadBack) {
  Connect("6123");
  ASSERT_EQ(StartProgramming(link), kResultOk);
  EXPECT_EQ(SendCoefficient(link, "4031", "1234.5"), kResultOk);
  EXPECT_EQ(SendCoefficient(link, "9236", "-0.5"), kResultOk);
  EXPECT_EQ(SendCoefficientFlag(link, "402", "1"), kResultOk);
  ASSERT_EQ(RequestCoefficientInfo(link), kResultOk);
  ASSERT_EQ(link.LastAnswer.size(), 953u);
  CoefficientValueList values;
  ParseCoefficientAnswer(link.LastAnswer, values);
  EXPECT_EQ(values[11], "+1.234500000e+03");
  EXPECT_EQ(values[63], "-5.000000000e-01");
  EXPECT_EQ(values[9], "1");
  EXPECT_EQ(Frames()[1], FrameOf("204031+1.234500000e+03"));
  EXPECT_EQ(Frames()[3], FrameOf("204021"));
}

TEST_F(SimLink, LinearisationValueOfThe6150) {
  Connect("6150");
  ASSERT_EQ(StartProgramming(link), kResultOk);
  EXPECT_EQ(SendLinearisationValue(link, 0, "+00100"), kResultOk);
  EXPECT_EQ(SendLinearisationValue(link, 41, "-00250"), kResultOk);
  ASSERT_EQ(RequestCoefficientInfo(link), kResultOk);
  EXPECT_EQ(link.LastAnswer.substr(4, 6), "+00100");
  EXPECT_EQ(link.LastAnswer.substr(4 + 6 * 41, 6), "-00250");
}

TEST_F(SimLink, SecondAccessCodeWhenTheFirstIsRefused) {
  Connect("6122");
  device->WithConditioner([](sim::Conditioner& c) { c.SetRefuseFirstAccessCode(true); });
  EXPECT_EQ(StartProgramming(link), kResultOk);
  EXPECT_EQ(Frames(), std::vector<std::string>(
                          {FrameOf("9158205820582058205820"), FrameOf("91733107550793350XNZLB")}));
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(SimLink, RefusedCommandKeepsItsAnswerBody) {
  Connect("6121");
  // Not in programming mode: the unit refuses.
  EXPECT_EQ(SendSensorType(link, 1), kResultRefused);
  EXPECT_EQ(link.LastAnswer, "0104");
  EXPECT_EQ(Frames().size(), 3u);
  EXPECT_EQ(notifier.messages, std::vector<std::string>{"IRREGULAR RESPONSE RECEIVED"});
}

TEST_F(SimLink, LineFaultsGiveTheirResults) {
  Connect("6121");
  const struct {
    const char* fault;
    int result;
    std::vector<std::string> messages;
    std::size_t frames;
  } cases[] = {
      {"lowercase-crc:61", kResultCrcError, {"MALFANCTION IN CRC"}, 3},
      {"wrong-echo:61", kResultWrongEcho, {"IMPROPER RESPONSE ID"}, 3},
      {"bad-crc:61:1", kResultOk, {}, 2},
      {"extra-chars:61", kResultOk, {}, 1},
      {"long-stream:61", kResultTooMuchData, {"INADEQUATE RECEIVING DATA SIZE"}, 3},
  };
  for (const auto& c : cases) {
    sim::FaultRule rule;
    std::string error;
    ASSERT_TRUE(sim::ParseFaultRule(c.fault, rule, error)) << error;
    device->ClearFaults();
    device->AddFault(rule);
    device->Transcript().Clear();
    notifier.messages.clear();
    EXPECT_EQ(RequestSettings(link), c.result) << c.fault;
    EXPECT_EQ(notifier.messages, c.messages) << c.fault;
    EXPECT_EQ(Frames().size(), c.frames) << c.fault;
  }
  // After the stray characters the next exchange still reads a clean answer.
  device->ClearFaults();
  EXPECT_EQ(RequestModel(link), kResultOk);
  EXPECT_EQ(link.LastAnswer,
            "6000"
            "6121-A01");
}

TEST_F(SimLink, Model6150RestartsProgrammingAfterAFailedTry) {
  Connect("6150");
  ASSERT_EQ(StartProgramming(link), kResultOk);
  link.CurrentModelNumber = 6150;
  sim::FaultRule rule;
  std::string error;
  ASSERT_TRUE(sim::ParseFaultRule("bad-crc:60:1", rule, error)) << error;
  device->AddFault(rule);
  device->Transcript().Clear();

  EXPECT_EQ(RequestModel(link), kResultOk);
  EXPECT_EQ(link.LastAnswer.substr(6, 2), "50");
  EXPECT_EQ(Frames(),
            std::vector<std::string>({"607B90\r", FrameOf("9158205820582058205820"), "607B90\r"}));
  EXPECT_TRUE(notifier.messages.empty());
}

}  // namespace
}  // namespace norvane::testing
