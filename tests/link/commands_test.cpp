// Every builder's frame as it reaches the conditioner, and the coefficient
// value that cannot be sent.

#include "link/commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "link/crc16.h"
#include "link/result_codes.h"
#include "link/text_number.h"
#include "tests/link/link_fixture.h"

namespace norvane::testing {
namespace {

struct BuilderCase {
  const char* command;  // the text before CRC and carriage return
  std::function<int(DeviceLink&)> send;
};

const BuilderCase kBuilders[] = {
    {"01F", [](DeviceLink& l) { return SendSensorType(l, 15); }},
    {"010", [](DeviceLink& l) { return SendSensorType(l, 0); }},
    {"01B", [](DeviceLink& l) { return SendSensorType(l, 11); }},
    {"027", [](DeviceLink& l) { return SendAdcRange(l, 7); }},
    {"02D", [](DeviceLink& l) { return SendAdcRange(l, 13); }},
    {"03-0000200", [](DeviceLink& l) { return SendTemp0(l, -200); }},
    {"03+0000000", [](DeviceLink& l) { return SendTemp0(l, TextToInt("")); }},
    {"03+0000100", [](DeviceLink& l) { return SendTemp0(l, TextToInt("100")); }},
    {"04-0000050", [](DeviceLink& l) { return SendTemp100(l, -50); }},
    {"04+123456789", [](DeviceLink& l) { return SendTemp100(l, 123456789); }},
    {"054", [](DeviceLink& l) { return SendBurnout(l, 4); }},
    {"0605", [](DeviceLink& l) { return SendBurnoutTime(l, 5); }},
    {"0660", [](DeviceLink& l) { return SendBurnoutTime(l, 60); }},
    {"072", [](DeviceLink& l) { return SendPauseOutput(l, 2); }},
    {"0807", [](DeviceLink& l) { return SendPauseTime(l, 7); }},
    {"0812", [](DeviceLink& l) { return SendPauseTime(l, TextToInt("12abc")); }},
    {"10+0012", [](DeviceLink& l) { return SendUserZero(l, TextToInt("12abc")); }},
    {"10+0025", [](DeviceLink& l) { return SendUserZero(l, 25); }},
    {"10-2047", [](DeviceLink& l) { return SendUserZero(l, -2047); }},
    {"11-0012", [](DeviceLink& l) { return SendUserSpan(l, -12); }},
    {"11+0000", [](DeviceLink& l) { return SendUserSpan(l, TextToInt("")); }},
    {"12", [](DeviceLink& l) { return SendInternalAutoZero(l); }},
    {"133", [](DeviceLink& l) { return SendOutputRange(l, 3); }},
    {"131", [](DeviceLink& l) { return SendOutputRange(l, 1); }},
    {"204031+1.234500000e+03", [](DeviceLink& l) { return SendCoefficient(l, "4031", "1234.5"); }},
    {"200000+1.000000000e+00", [](DeviceLink& l) { return SendCoefficient(l, "0000", "1"); }},
    {"209000-5.000000000e-01", [](DeviceLink& l) { return SendCoefficient(l, "9000", "-0.5"); }},
    {"204030+0.000000000e+00", [](DeviceLink& l) { return SendCoefficient(l, "4030", "abc"); }},
    {"204030+0.000000000e+00", [](DeviceLink& l) { return SendCoefficient(l, "4030", ""); }},
    {"204030+1.000000000e-05", [](DeviceLink& l) { return SendCoefficient(l, "4030", "1e-5"); }},
    {"204030+9.999999999e+99",
     [](DeviceLink& l) { return SendCoefficient(l, "4030", "9.999999999e99"); }},
    {"204030-1.000000000e-99", [](DeviceLink& l) { return SendCoefficient(l, "4030", "-1e-99"); }},
    {"205001+1.000000000e-03", [](DeviceLink& l) { return SendCoefficient(l, "5001", 0.001); }},
    {"209121", [](DeviceLink& l) { return SendCoefficientFlag(l, "912", "1"); }},
    {"204021", [](DeviceLink& l) { return SendCoefficientFlag(l, "402", "1"); }},
    {"20912", [](DeviceLink& l) { return SendCoefficientFlag(l, "912", ""); }},
    {"200000+00100", [](DeviceLink& l) { return SendLinearisationValue(l, 0, "+00100"); }},
    {"200041-12345", [](DeviceLink& l) { return SendLinearisationValue(l, 41, "-12345"); }},
    {"200005", [](DeviceLink& l) { return SendLinearisationValue(l, 5, ""); }},
    {"29", [](DeviceLink& l) { return SendReturnToDefault(l); }},
    {"3000000", [](DeviceLink& l) { return SendDaZeroStep(l, 0); }},
    {"3000123", [](DeviceLink& l) { return SendDaZeroStep(l, 123); }},
    {"30+0123", [](DeviceLink& l) { return SendDaZeroValue(l, 123); }},
    {"30+65535", [](DeviceLink& l) { return SendDaZeroValue(l, 65535); }},
    {"3165535", [](DeviceLink& l) { return SendDaSpanStep(l, 65535); }},
    {"31+0000", [](DeviceLink& l) { return SendDaSpanValue(l, 0); }},
    {"32", [](DeviceLink& l) { return SendInputAutoZero(l); }},
    {"33+32767", [](DeviceLink& l) { return SendOffsetStep(l, 32767); }},
    {"33-00012", [](DeviceLink& l) { return SendOffsetStep(l, -12); }},
    {"33-0012", [](DeviceLink& l) { return SendOffsetValue(l, -12); }},
    {"33-32768", [](DeviceLink& l) { return SendOffsetValue(l, -32768); }},
    {"35", [](DeviceLink& l) { return SendInputAutoSpan(l); }},
    {"41X12345", [](DeviceLink& l) { return SendSerialNumber(l, "X12345"); }},
    {"59", [](DeviceLink& l) { return SaveFactoryConfiguration(l); }},
    {"60", [](DeviceLink& l) { return RequestModel(l); }},
    {"61", [](DeviceLink& l) { return RequestSettings(l); }},
    {"62", [](DeviceLink& l) { return RequestModelInfo(l); }},
    {"63", [](DeviceLink& l) { return RequestCoefficientInfo(l); }},
    {"9158205820582058205820", [](DeviceLink& l) { return StartProgramming(l); }},
    {"99", [](DeviceLink& l) { return EndProgramming(l); }},
};

class Builders : public LinkFixture {};

TEST_F(Builders, SendTheirFramesByteForByte) {
  Connect();
  std::vector<std::string> expected;
  for (const BuilderCase& c : kBuilders) {
    EXPECT_EQ(c.send(link), kResultOk) << c.command;
    expected.push_back(std::string(c.command) + Crc16Text(c.command) + "\r");
  }
  EXPECT_EQ(FramesSeen(), expected);
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(Builders, ProgrammingStartFallsBackToTheSecondAccessCode) {
  Connect([](const std::string& frame) {
    return Reply{ScriptedConditioner::Answer("91", frame.starts_with("9158") ? "01" : "00")};
  });
  EXPECT_EQ(StartProgramming(link), kResultOk);
  const std::vector<std::string> frames = FramesSeen();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], "91733107550793350XNZLB" + Crc16Text("91733107550793350XNZLB") + "\r");
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(Builders, CoefficientBeyondTheValueTextIsNotSent) {
  Connect();
  const struct {
    std::function<int(DeviceLink&)> send;
    const char* message;
  } cases[] = {
      {[](DeviceLink& l) { return SendCoefficient(l, "4031", "1e100"); },
       "COEFFICIENT 4031: VALUE 1e100 IS OUT OF RANGE AND WAS NOT SENT."},
      {[](DeviceLink& l) { return SendCoefficient(l, "4031", "-2.5e-150"); },
       "COEFFICIENT 4031: VALUE -2.5e-150 IS OUT OF RANGE AND WAS NOT SENT."},
      // rounds up to 1.000000000e+100
      {[](DeviceLink& l) { return SendCoefficient(l, "0000", "9.9999999999e99"); },
       "COEFFICIENT 0000: VALUE 9.9999999999e99 IS OUT OF RANGE AND WAS NOT SENT."},
      {[](DeviceLink& l) { return SendCoefficient(l, "0000", "1e400"); },
       "COEFFICIENT 0000: VALUE 1e400 IS OUT OF RANGE AND WAS NOT SENT."},
      {[](DeviceLink& l) { return SendCoefficient(l, "9000", 1e100); },
       "COEFFICIENT 9000: VALUE 1e+100 IS OUT OF RANGE AND WAS NOT SENT."},
      {[](DeviceLink& l) { return SendCoefficient(l, "9000", HUGE_VAL); },
       "COEFFICIENT 9000: VALUE inf IS OUT OF RANGE AND WAS NOT SENT."},
      {[](DeviceLink& l) { return SendCoefficient(l, "9000", std::nan("")); },
       "COEFFICIENT 9000: VALUE nan IS OUT OF RANGE AND WAS NOT SENT."},
  };
  for (const auto& c : cases) {
    notifier.messages.clear();
    EXPECT_EQ(c.send(link), kResultValueNotRepresentable) << c.message;
    EXPECT_EQ(notifier.messages, std::vector<std::string>{c.message});
  }
  EXPECT_TRUE(FramesSeen().empty());
}

TEST_F(Builders, StoredTextTooLongForAFrameIsNotSent) {
  Connect();
  // "20" + "0003" + 20 characters = 26: the longest that fits.
  EXPECT_EQ(SendLinearisationValue(link, 3, std::string(20, '1')), kResultOk);
  EXPECT_EQ(SendLinearisationValue(link, 3, std::string(21, '1')), kResultCommandTooLong);
  EXPECT_EQ(SendSerialNumber(link, std::string(25, '1')), kResultCommandTooLong);
  EXPECT_EQ(FramesSeen().size(), 1u);
  EXPECT_EQ(notifier.messages, std::vector<std::string>(2, "INADEQUATE RECEIVING DATA SIZE"));
}

}  // namespace
}  // namespace norvane::testing
