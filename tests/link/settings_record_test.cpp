#include "link/settings_record.h"

#include <gtest/gtest.h>

namespace norvane {
namespace {

// A "61" answer body: echo, status, then the 72 characters of the record.
const std::string kAnswer = std::string("6100") + "6121A001" + "101" + "102" + "X12345" + "1" +
                            "3" + "1" + "-0000200" + "+0001000" + "2" + "05" + "1" + "07" + "3" +
                            "+0012" + "-0034" + "01234" + "65535" + "-00012";

TEST(ParseSettings, CutsEveryFieldAtItsPosition) {
  ASSERT_EQ(kAnswer.size(), 76u);
  SettingsRecord record;
  ParseSettings(kAnswer, record);
  const struct {
    const std::string& field;
    const char* text;
  } cases[] = {
      {record.model, "6121A001"},
      {record.hardwareVersion, "101"},
      {record.softwareVersion, "102"},
      {record.serialNumber, "X12345"},
      {record.sensorType, "1"},
      {record.inputRange, "3"},
      {record.outputRange, "1"},
      {record.zeroPoint, "-0000200"},
      {record.spanPoint, "+0001000"},
      {record.burnout, "2"},
      {record.burnoutTime, "05"},
      {record.pauseOutput, "1"},
      {record.pauseTime, "07"},
      {record.adjustedOutputRange, "3"},
      {record.userZero, "+0012"},
      {record.userSpan, "-0034"},
      {record.daZero, "01234"},
      {record.daSpan, "65535"},
      {record.coldJunctionOffset, "-00012"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.field, c.text);
  EXPECT_EQ(record.ModelNumber(), "6121");
  EXPECT_EQ(record.FamilyCode(), "21");
}

TEST(ParseSettings, ShortAnswerCutsTheFieldThatRunsPastItsEnd) {
  SettingsRecord record;
  ParseSettings(kAnswer, record);  // old contents must not survive
  ParseSettings(kAnswer.substr(0, 30), record);
  EXPECT_EQ(record.outputRange, "1");
  EXPECT_EQ(record.zeroPoint, "-00");
  EXPECT_EQ(record.spanPoint, "");
  EXPECT_EQ(record.coldJunctionOffset, "");

  ParseSettings("6101", record);
  EXPECT_EQ(record.model, "");
  EXPECT_EQ(record.FamilyCode(), "");
}

}  // namespace
}  // namespace norvane
