// The conditioner model without a line: framing, the settings record of every
// model line, what each command changes and what it refuses.

#include "sim/conditioner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim_test_support.h"

namespace norvane::sim::test {
namespace {

const std::string kFirstCode = "58205820582058205820";
const std::string kSecondCode = "733107550793350XNZLB";

// The factory record of a 6121 after echo and status: model and suffix,
// versions, serial, then sensor K, 80 mV, 1 - 5V, 0..1000, burn-out UP ...
const std::string k6121Record = std::string("6121-A01") + "110" + "205" + "124001" + "1" + "2" +
                                "1" + "+0000000" + "+0001000" + "3" + "05" + "0" + "02" + "1" +
                                "+0000" + "+0000" + "06554" + "58982" + "+00000";

TEST(ConditionerFraming, ExampleFramesAreAnsweredWithTheirEchoAndACheckedCrc) {
  struct Case {
    std::string frame;
    std::string body;
  };
  const std::vector<Case> cases{
      {"607B90\r", "60006121-A01"},
      {"616BB1\r", "6100" + k6121Record},
      {"99FA87\r", "9900"},
  };
  for (const Case& c : cases) {
    Conditioner conditioner;
    std::vector<Reply> replies = conditioner.Receive(c.frame);
    ASSERT_EQ(replies.size(), 1u) << c.frame;
    EXPECT_EQ(BodyOf(replies[0].answer), c.body) << c.frame;
    EXPECT_EQ(replies[0].received + "\r", c.frame);
  }
}

TEST(ConditionerFraming, AnswerHasUpperCaseCrcDigitsAndEndsWithCarriageReturn) {
  Unit unit;
  std::string answer = unit.Exchange("61");
  ASSERT_EQ(answer.size(), 76u + 5u);
  EXPECT_EQ(answer.back(), '\r');
  EXPECT_EQ(answer.substr(76, 4), norvane::Crc16Text(answer.substr(0, 76)));
}

TEST(ConditionerRecord, EachModelLineLeavesTheFactoryWithItsOwnSettings) {
  struct Case {
    std::string model;
    char fixedOutput;
    std::string settings;  // positions 24..75: sensor .. cold-junction offset
  };
  const std::string tail = "+0000+00000655458982+00000";
  const std::vector<Case> cases{
      {"6121", '\0', "121+0000000+00010003050021" + tail},
      {"6321", '\0', "121+0000000+00010003050021" + tail},
      {"6122", '\0', "B51+0000000+00002003050021" + tail},
      {"6322", '\0', "B51+0000000+00002003050021" + tail},
      {"6123", '\0', "F01+0000000+00090003050021" + tail},
      {"6323", '\0', "F01+0000000+00090003050021" + tail},
      {"6124", '\0', "FB1+0004000+00200000050021" + tail},
      {"6324", '\0', "FB1+0004000+00200000050021" + tail},
      {"6150", '\0', "0B1+0004000+00200000050021" + tail},
      {"6350", '\0', "0B1+0004000+00200000050021" + tail},
      {"6121", '0', "120+0000000+00010003050020" + tail},
      {"6124", '4', "FB4+0004000+00200000050024" + tail},
  };
  for (const Case& c : cases) {
    Unit unit(c.model, c.fixedOutput);
    std::string body = unit.Settings();
    ASSERT_EQ(body.size(), 76u) << c.model;
    EXPECT_EQ(body.substr(0, 24), "6100" + c.model + "-A01" + "110205124001") << c.model;
    EXPECT_EQ(body.substr(24), c.settings) << c.model << " fixed " << c.fixedOutput;
    // The family code sits at positions 6 and 7 of the "60" answer.
    EXPECT_EQ(unit.Body("60"), "6000" + c.model + "-A01");
    EXPECT_EQ(unit.Body("60").substr(6, 2), c.model.substr(2, 2));
  }
}

TEST(ConditionerRecord, EveryWriteLandsInItsFieldAndNowhereElse) {
  struct Case {
    std::string model;
    std::string command;
    int position;
    std::string field;
  };
  const std::vector<Case> cases{
      {"6121", "013", 24, "3"},
      {"6122", "01E", 24, "E"},
      {"6150", "01F", 24, "F"},
      {"6123", "010", 24, "0"},
      {"6121", "027", 25, "7"},
      {"6124", "02D", 25, "D"},
      {"6121", "03-0000200", 27, "-0000200"},
      {"6123", "03-0288000", 27, "-0288000"},
      {"6124", "04+0060000", 35, "+0060000"},
      {"6121", "04+00001200", 35, "+0001200"},  // more digits than the width
      {"6121", "054", 43, "4"},
      {"6124", "050", 43, "0"},
      {"6121", "0660", 44, "60"},
      {"6150", "0600", 44, "00"},
      {"6121", "072", 46, "2"},
      {"6121", "0859", 47, "59"},
      {"6121", "10-2047", 50, "-2047"},
      {"6121", "11+2047", 55, "+2047"},
      {"6121", "132", 26, "2"},
      {"6121", "3000123", 60, "00123"},
      {"6121", "30+0123", 60, "00123"},
      {"6121", "31+65535", 65, "65535"},
      {"6121", "3100000", 65, "00000"},
      {"6121", "33-00012", 70, "-00012"},
      {"6121", "33+0012", 70, "+00012"},
      {"6121", "33-32768", 70, "-32768"},
      {"6121", "41X12345", 18, "X12345"},
  };
  for (const Case& c : cases) {
    Unit unit(c.model);
    unit.StartProgramming();
    std::string before = unit.Settings();
    EXPECT_EQ(unit.Status(c.command), "00") << c.command;
    std::string after = unit.Settings();
    ASSERT_EQ(after.size(), 76u);
    EXPECT_EQ(after.substr(c.position, c.field.size()), c.field) << c.command;
    std::string rest = after;
    rest.replace(c.position, c.field.size(), before.substr(c.position, c.field.size()));
    // A trim also records the output range it was made at (position 49).
    if (c.command.substr(0, 2) != "10" && c.command.substr(0, 2) != "11") {
      EXPECT_EQ(rest, before) << c.command << " changed another field";
    }
  }
}

TEST(ConditionerCommands, EveryCommandIsAnsweredInFullFramingOnEachKindOfLine) {
  struct Case {
    std::string model;
    std::string sensor, range, coefficient;
    std::size_t coefficientBody;
  };
  const std::vector<Case> cases{
      {"6121", "013", "021", "204031+1.234500000e+03", 953},
      {"6150", "01F", "02D", "200041-0.500", 256},
      {"6124", "01F", "029", "209221", 953},
  };
  for (const Case& c : cases) {
    Unit unit(c.model);
    // Command and the length of its answer body.
    const std::vector<std::pair<std::string, std::size_t>> commands{
        {"91" + kFirstCode, 4},
        {c.sensor, 4},
        {c.range, 4},
        {"03-0000100", 4},
        {"04+0000150", 4},
        {"050", 4},
        {"0610", 4},
        {"071", 4},
        {"0805", 4},
        {"10+0003", 4},
        {"11-0004", 4},
        {"12", 4},
        {"132", 4},
        {c.coefficient, 4},
        {"29", 4},
        {"3000100", 4},
        {"31+0200", 4},
        {"32", 4},
        {"33-00001", 4},
        {"35", 4},
        {"41X00007", 4},
        {"59", 4},
        {"60", 12},
        {"61", 76},
        {"62", 280},
        {"63", c.coefficientBody},
        {"99", 4},
    };
    for (const auto& [command, length] : commands) {
      std::string body = unit.Body(command);
      EXPECT_EQ(body.substr(0, 4), command.substr(0, 2) + "00") << c.model << " " << command;
      EXPECT_EQ(body.size(), length) << c.model << " " << command;
    }
  }
}

TEST(ConditionerRecord, TrimRecordsTheOutputRangeItWasMadeAt) {
  Unit unit;
  unit.StartProgramming();
  ASSERT_EQ(unit.Status("133"), "00");
  EXPECT_EQ(unit.Settings().substr(26, 1), "3");
  EXPECT_EQ(unit.Settings().substr(49, 1), "1") << "a range change keeps the old trim's range";
  ASSERT_EQ(unit.Status("10+0010"), "00");
  EXPECT_EQ(unit.Settings().substr(49, 1), "3");
  ASSERT_EQ(unit.Status("132"), "00");
  ASSERT_EQ(unit.Status("11-0010"), "00");
  EXPECT_EQ(unit.Settings().substr(49, 1), "2");
}

// Each case: model, fixed output, whether programming mode is on, command, status.
struct RefusalCase {
  std::string model;
  char fixedOutput;
  bool programming;
  std::string command;
  std::string status;
};

TEST(ConditionerRefusal, RefusedCommandsAnswerEchoAndStatusOnlyAndChangeNothing) {
  const std::vector<RefusalCase> cases{
      // unknown command codes
      {"6121", '\0', true, "00", "01"},
      {"6121", '\0', true, "09", "01"},
      {"6121", '\0', true, "14", "01"},
      {"6121", '\0', true, "5012", "01"},
      // programming mode off
      {"6121", '\0', false, "013", "04"},
      {"6121", '\0', false, "10+0001", "04"},
      {"6121", '\0', false, "29", "04"},
      {"6121", '\0', false, "41X12345", "04"},
      {"6121", '\0', false, "200000+1.000000000e+00", "04"},
      // codes the model line does not have
      {"6121", '\0', true, "01B", "03"},
      {"6121", '\0', true, "010", "03"},
      {"6122", '\0', true, "011", "03"},
      {"6123", '\0', true, "011", "03"},
      {"6124", '\0', true, "010", "03"},
      {"6150", '\0', true, "011", "03"},
      {"6121", '\0', true, "028", "03"},
      {"6124", '\0', true, "022", "03"},
      {"6150", '\0', true, "02E", "03"},
      {"6124", '\0', true, "053", "03"},
      {"6150", '\0', true, "051", "03"},
      {"6121", '\0', true, "075", "03"},
      {"6121", '\0', true, "134", "03"},
      {"6121", '\0', true, "130", "03"},
      // malformed
      {"6121", '\0', true, "01", "02"},
      {"6121", '\0', true, "0112", "02"},
      {"6121", '\0', true, "01a", "02"},
      {"6121", '\0', true, "03+100", "02"},
      {"6121", '\0', true, "030000100", "02"},
      {"6121", '\0', true, "03+00001x0", "02"},
      {"6121", '\0', true, "06-1", "02"},
      {"6121", '\0', true, "065", "02"},
      {"6121", '\0', true, "10+25", "02"},
      {"6121", '\0', true, "100025", "02"},
      {"6121", '\0', true, "300123", "02"},
      {"6121", '\0', true, "41X1234", "02"},
      {"6121", '\0', true, "41X123456", "02"},
      {"6121", '\0', true, "41X 2345", "02"},
      {"6121", '\0', true, "60x", "02"},
      {"6121", '\0', true, "6100", "02"},
      {"6121", '\0', true, "29x", "02"},
      {"6121", '\0', true, "99x", "02"},
      // out of range
      {"6121", '\0', true, "03-0000201", "03"},
      {"6121", '\0', true, "04+0002001", "03"},
      {"6122", '\0', true, "04+0000661", "03"},
      {"6124", '\0', true, "03-0060001", "03"},
      {"6121", '\0', true, "0661", "03"},
      {"6121", '\0', true, "0899", "03"},
      {"6121", '\0', true, "10+2048", "03"},
      {"6121", '\0', true, "10-2048", "03"},
      {"6121", '\0', true, "11+5000", "03"},
      {"6121", '\0', true, "30-0001", "03"},
      {"6121", '\0', true, "3065536", "03"},
      {"6121", '\0', true, "31+65536", "03"},
      {"6121", '\0', true, "33+32768", "03"},
      {"6121", '\0', true, "33-32769", "03"},
      // fixed outputs have no output range to choose
      {"6121", '0', true, "131", "07"},
      {"6124", '4', true, "133", "07"},
      // access codes
      {"6121", '\0', false, "91", "05"},
      {"6121", '\0', false, "915820582058205820582", "05"},
      {"6121", '\0', false, "91733107550793350xnzlb", "05"},
  };
  for (const RefusalCase& c : cases) {
    Unit unit(c.model, c.fixedOutput);
    if (c.programming) unit.StartProgramming();
    std::string settings = unit.Settings();
    std::string coefficients = unit.Body("63");
    bool programming = unit.conditioner.Programming();
    std::string body = unit.Body(c.command);
    EXPECT_EQ(body, c.command.substr(0, 2) + c.status) << c.model << " " << c.command;
    EXPECT_EQ(unit.Settings(), settings) << c.command;
    EXPECT_EQ(unit.Body("63"), coefficients) << c.command;
    EXPECT_EQ(unit.conditioner.Programming(), programming) << c.command;
  }
}

TEST(ConditionerProgramming, ReadingIsAlwaysAnsweredChangingOnlyInProgrammingMode) {
  Unit unit;
  for (const char* reading : {"60", "61", "62", "63"}) {
    EXPECT_EQ(unit.Status(reading), "00") << reading;
  }
  EXPECT_EQ(unit.Status("99"), "00") << "ending programming mode that is off does no harm";
  EXPECT_EQ(unit.Status("072"), "04");
  EXPECT_EQ(unit.Status("91" + kSecondCode), "00");
  EXPECT_TRUE(unit.conditioner.Programming());
  EXPECT_EQ(unit.Status("072"), "00");
  EXPECT_EQ(unit.Status("99"), "00");
  EXPECT_FALSE(unit.conditioner.Programming());
  EXPECT_EQ(unit.Status("071"), "04");
  EXPECT_EQ(unit.Settings().substr(46, 1), "2");
}

TEST(ConditionerProgramming, OptionRefusesTheFirstAccessCodeSoTheSecondMustBeUsed) {
  ConditionerConfig config;
  config.refuseFirstAccessCode = true;
  Unit unit;
  unit.conditioner = Conditioner(config);
  EXPECT_EQ(unit.Status("91" + kFirstCode), "05");
  EXPECT_FALSE(unit.conditioner.Programming());
  EXPECT_EQ(unit.Status("91" + kSecondCode), "00");
  EXPECT_TRUE(unit.conditioner.Programming());
}

TEST(ConditionerFactory, ReturnToDefaultRestoresWhatSaveFactoryStored) {
  Unit unit;
  unit.StartProgramming();
  const std::string factory = unit.Settings();
  for (const char* command :
       {"014", "021", "133", "03+0000050", "10+0005", "3012345", "41Y54321"}) {
    ASSERT_EQ(unit.Status(command), "00") << command;
  }
  ASSERT_EQ(unit.Status("29"), "00");
  std::string restored = unit.Settings();
  EXPECT_EQ(restored.substr(24), factory.substr(24)) << "every setting back to the factory";
  EXPECT_EQ(restored.substr(18, 6), "Y54321") << "the serial number is no setting";

  ASSERT_EQ(unit.Status("017"), "00");
  ASSERT_EQ(unit.Status("59"), "00");
  ASSERT_EQ(unit.Status("013"), "00");
  ASSERT_EQ(unit.Status("29"), "00");
  EXPECT_EQ(unit.Settings().substr(24, 1), "7");
}

TEST(ConditionerFactory, FixedOutputSurvivesReturnToDefault) {
  Unit unit("6123", '4');
  unit.StartProgramming();
  ASSERT_EQ(unit.Status("29"), "00");
  EXPECT_EQ(unit.Settings().substr(26, 1), "4");
  EXPECT_EQ(unit.Status("131"), "07");
}

TEST(ConditionerTiming, LongRunningCommandsAnswerAfterTheConfiguredTime) {
  ConditionerConfig config;
  config.longCommandTime = std::chrono::milliseconds(250);
  struct Case {
    std::string command;
    bool programming;
    long delay;
  };
  const std::vector<Case> cases{
      {"29", true, 250}, {"32", true, 250}, {"35", true, 250}, {"59", true, 250},
      {"12", true, 0},   {"61", true, 0},   {"29", false, 0},  // refused at once
  };
  for (const Case& c : cases) {
    Unit unit;
    unit.conditioner = Conditioner(config);
    if (c.programming) unit.StartProgramming();
    unit.Exchange(c.command);
    EXPECT_EQ(unit.last.delay.count(), c.delay) << c.command;
  }
}

TEST(ConditionerStream, StrayBytesNeverWedgeTheReader) {
  struct Case {
    std::string bytes;
    std::vector<std::string> answers;  // bodies; "" for a line left unanswered
  };
  const std::string model = "60006121-A01";
  const std::vector<Case> cases{
      {Frame("60"), {model}},
      {"xyz" + Frame("60"), {model}},  // noise in front of a frame is dropped
      {std::string("\x00\x7f", 2) + Frame("60"), {model}},
      {"junk\r" + Frame("60"), {"", model}},  // a line that is no frame gets no answer
      {"\r" + Frame("60"), {"", model}},
      {"61xx\r", {"6106"}},  // a command with a bad CRC is refused
      {"61\r", {"6106"}},
      {"616bb1\r", {"6106"}},  // lower-case CRC digits are no CRC
      {std::string(60, '#') + "\r" + Frame("60"), {"", model}},
      {std::string(45, '6') + "\r", {""}},  // too long without CR: discarded
      {std::string(100, '#') + Frame("60"), {model}},
  };
  for (const Case& c : cases) {
    Conditioner conditioner;
    std::vector<Reply> replies = conditioner.Receive(c.bytes);
    ASSERT_EQ(replies.size(), c.answers.size()) << c.bytes;
    for (std::size_t i = 0; i < replies.size(); ++i) {
      if (c.answers[i].empty()) {
        EXPECT_EQ(replies[i].answer, "") << c.bytes;
        EXPECT_FALSE(replies[i].note.empty());
      } else {
        EXPECT_EQ(BodyOf(replies[i].answer), c.answers[i]) << c.bytes;
      }
    }
  }
}

TEST(ConditionerStream, FrameArrivingCharacterByCharacterIsAnsweredOnceAtItsCarriageReturn) {
  Conditioner conditioner;
  std::string frame = Frame("61");
  for (std::size_t i = 0; i + 1 < frame.size(); ++i) {
    EXPECT_TRUE(conditioner.Receive(frame.substr(i, 1)).empty());
  }
  std::vector<Reply> replies = conditioner.Receive("\r");
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(BodyOf(replies[0].answer).substr(0, 4), "6100");
}

TEST(ConditionerErrors, RaisedErrorsAreLoggedAndSetTheErrorState) {
  Unit unit;
  unit.conditioner.RaiseError(ErrorSource::kBurnout);
  EXPECT_EQ(unit.conditioner.State(), DeviceState::kError);
  unit.conditioner.RaiseError(ErrorSource::kBurnout);  // already raised: no second entry
  unit.conditioner.RecoverError(ErrorSource::kBurnout);
  EXPECT_EQ(unit.conditioner.State(), DeviceState::kRun);
  std::string log = unit.Body("62").substr(24);
  EXPECT_EQ(log.substr(0, 16), "0302070000000000");
  EXPECT_EQ(log.substr(16, 16), "0204070000000000");
  EXPECT_EQ(log.substr(32, 16), "0101000000000000");
}

TEST(ConditionerModel, SetModelGivesTheFactoryStateOfTheNewLine) {
  Unit unit;
  unit.StartProgramming();
  ASSERT_EQ(unit.Status("014"), "00");
  unit.conditioner.SetModel("6350");
  EXPECT_FALSE(unit.conditioner.Programming());
  EXPECT_EQ(unit.Body("60"), "60006350-A01");
  EXPECT_EQ(unit.Settings().substr(24, 2), "0B");
  EXPECT_EQ(unit.Body("63").size(), 256u);
  EXPECT_THROW(unit.conditioner.SetModel("6199"), std::invalid_argument);
}

TEST(ConditionerModel, ARecordFieldCanBeForcedToAnyTextOfItsWidth) {
  Unit unit;
  EXPECT_TRUE(unit.conditioner.SetField(RecordField::kModel, "6199XXXX"));
  EXPECT_TRUE(unit.conditioner.SetField(RecordField::kSensorType, "Z"));
  EXPECT_FALSE(unit.conditioner.SetField(RecordField::kZeroPoint, "+100"));
  EXPECT_EQ(unit.Body("60"), "60006199XXXX");
  EXPECT_EQ(unit.Settings().substr(24, 1), "Z");
}

TEST(ConditionerConfig, IdentityTextsMustHaveTheirWidths) {
  ConditionerConfig config;
  EXPECT_EQ(ConfigProblem(config), "");
  config.serialNumber = "12345";
  EXPECT_NE(ConfigProblem(config), "");
  EXPECT_THROW(Conditioner{config}, std::invalid_argument);
  config = ConditionerConfig{};
  config.modelNumber = "6125";
  EXPECT_NE(ConfigProblem(config), "");
  config = ConditionerConfig{};
  config.fixedOutput = '2';
  EXPECT_NE(ConfigProblem(config), "");
}

}  // namespace
}  // namespace norvane::sim::test
