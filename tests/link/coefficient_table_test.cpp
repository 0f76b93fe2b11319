#include "link/coefficient_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "link/commands.h"
#include "link/device_link.h"
#include "link/result_codes.h"
#include "sim/pty_conditioner.h"
#include "tests/link/recording_notifier.h"
#include "tests/support/programmed_unit.h"

namespace norvane {
namespace {

TEST(FormatCoefficientValue, SixteenCharactersWithATwoDigitExponent) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1234.5, "+1.234500000e+03"},
      {-0.5, "-5.000000000e-01"},
      {0.0, "+0.000000000e+00"},
      {1e-5, "+1.000000000e-05"},
      {1e99, "+1.000000000e+99"},
      {-1e-99, "-1.000000000e-99"},
      {0.1234567891234, "+1.234567891e-01"},
      // The exponent is cut to its last two digits; such values are never sent.
      {1e100, "+1.000000000e+00"},
      {2.5e-123, "+2.500000000e-23"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatCoefficientValue(c.value), c.text) << c.value;
  }
}

TEST(CoefficientValueFits, OnlyValuesWithATwoDigitExponent) {
  const struct {
    double value;
    bool fits;
  } cases[] = {
      {0.0, true},
      {-0.0, true},
      {1e99, true},
      {9.9999999994e99, true},   // rounds to 9.999999999e+99
      {9.9999999996e99, false},  // rounds to 1.000000000e+100
      {1e100, false},
      {-1e100, false},
      {1e-99, true},
      {9.9e-100, false},
      {std::numeric_limits<double>::denorm_min(), false},
      {HUGE_VAL, false},
      {-HUGE_VAL, false},
      {std::nan(""), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CoefficientValueFits(c.value), c.fits) << c.value;
  }
}

TEST(CoefficientTable, RowsCodesDescriptionsAndKinds) {
  const auto table = CoefficientTable();
  ASSERT_EQ(table.size(), 64u);
  const struct {
    std::size_t index;
    const char* code;
    const char* description;
    CoefficientKind kind;
  } cases[] = {
      {0, "0000", "T/E CONVERSION INPUT GAIN", CoefficientKind::Number},
      {3, "2000", "T/E CONVERSION DOWNSIDE COEFFICIENT a", CoefficientKind::Number},
      {8, "4010", "T/E CONVERSION BANK0 COEFFICIENTc", CoefficientKind::Number},
      {9, "4020", "T/E CONVERSION BANK0 sqrtflag", CoefficientKind::Flag},
      {13, "4033", "T/E CONVERSION BANK0 COEFFICIENTa3", CoefficientKind::Number},
      {19, "4120", "T/E CONVERSION BANK1 sqrtflag", CoefficientKind::Flag},
      {26, "4136", "T/E CONVERSION BANK1 COEFFICIENTa6", CoefficientKind::Number},
      {29, "6000", "E/T CONVERSION DOWNSIDE UPPERT LIMIT", CoefficientKind::Number},
      {30, "7000", "E/T CONVERSION DOWNSIDE COEFFICIENTa", CoefficientKind::Number},
      {32, "8000", "E/T CONVERSION UPPERSIDE COEFFICIENTa", CoefficientKind::Number},
      {34, "9000", "E/T CONVERSION BANK0 UPPER LIMI", CoefficientKind::Number},
      {36, "9020", "E/T CONVERSION BANK0 sqrtflag", CoefficientKind::Flag},
      {46, "9120", "E/T CONVERSION BANK1 sqrtflag", CoefficientKind::Flag},
      {54, "9200", "E/T CONVERSION BANK2 UPPER LIMIT", CoefficientKind::Number},
      {56, "9220", "E/T CONVERSION BANK2 sqrtflag", CoefficientKind::Flag},
      {63, "9236", "E/T CONVERSION BANK2 COEFFICIENTa6", CoefficientKind::Number},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(table[c.index].code, c.code) << c.index;
    EXPECT_STREQ(table[c.index].description, c.description) << c.index;
    EXPECT_EQ(table[c.index].kind, c.kind) << c.index;
  }
  // In the grouped rows (a0..a6) the code's last digit and the description's
  // last character agree; codes are unique.
  std::set<std::string> codes;
  for (const CoefficientRow& row : table) {
    EXPECT_TRUE(codes.insert(row.code).second) << row.code;
    const std::string code = row.code, description = row.description;
    if (code[2] == '3') {
      EXPECT_EQ(description.back(), code[3]) << code;
    }
  }
}

TEST(CoefficientTable, FlagPrefixesAreTheFlagRows) {
  std::vector<std::string> fromRows;
  for (const CoefficientRow& row : CoefficientTable()) {
    if (row.kind == CoefficientKind::Flag) fromRows.emplace_back(FlagPrefix(row));
  }
  const std::vector<std::string> expected = {"402", "412", "902", "912", "922"};
  EXPECT_EQ(fromRows, expected);
  EXPECT_EQ(std::vector<std::string>(FlagPrefixes().begin(), FlagPrefixes().end()), expected);
}

TEST(CoefficientTable, KeysInTheFilesAreCodesAndFlagPrefixes) {
  const auto table = CoefficientTable();
  const struct {
    std::size_t index;
    const char* key;
  } cases[] = {{0, "0000"}, {8, "4010"}, {9, "402"},  {19, "412"}, {29, "6000"},
               {36, "902"}, {46, "912"}, {56, "922"}, {63, "9236"}};
  for (const auto& c : cases) EXPECT_EQ(CoefficientKey(table[c.index]), c.key) << c.index;
}

TEST(CoefficientAnswer, StartsOfTheRows) {
  const struct {
    std::size_t index, start, length;
  } cases[] = {
      {0, 4, 16},    {8, 132, 16},  {9, 148, 1},  {10, 149, 16}, {18, 277, 16}, {19, 293, 1},
      {20, 294, 16}, {35, 534, 16}, {36, 550, 1}, {37, 551, 16}, {45, 679, 16}, {46, 695, 1},
      {47, 696, 16}, {55, 824, 16}, {56, 840, 1}, {57, 841, 16}, {63, 937, 16},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CoefficientAnswerStart(c.index), c.start) << c.index;
    EXPECT_EQ(CoefficientTextLength(c.index), c.length) << c.index;
  }
}

// A body of the given values back to back after "6300".
std::string BodyOf(const std::vector<std::string>& values) {
  std::string body = "6300";
  for (const std::string& v : values) body += v;
  return body;
}

std::vector<std::string> DistinctValues() {
  std::vector<std::string> values;
  const std::set<std::size_t> flags = {9, 19, 36, 46, 56};
  for (std::size_t i = 0; i < 64; ++i) {
    char text[32];
    if (flags.count(i)) {
      std::snprintf(text, sizeof text, "%zu", i % 10);
    } else {
      std::snprintf(text, sizeof text, "+%1.9fe+%02zu", 1.0 + i / 100.0, i % 100);
    }
    values.push_back(text);
  }
  return values;
}

TEST(CoefficientAnswer, FullBodyFillsAllSixtyFourValues) {
  const std::vector<std::string> values = DistinctValues();
  const std::string body = BodyOf(values);
  ASSERT_EQ(body.size(), 953u);
  CoefficientValueList parsed;
  ParseCoefficientAnswer(body, parsed);
  EXPECT_EQ(std::vector<std::string>(parsed.begin(), parsed.end()), values);
  EXPECT_EQ(parsed[9], body.substr(148, 1));
  EXPECT_EQ(parsed[10], body.substr(149, 16));
}

TEST(CoefficientAnswer, ShortBodyIsCutWhereItEnds) {
  const std::string body = BodyOf(DistinctValues()).substr(0, 256);
  CoefficientValueList parsed;
  parsed.fill("old");
  ParseCoefficientAnswer(body, parsed);
  EXPECT_EQ(parsed[15], body.substr(229, 16));
  EXPECT_EQ(parsed[16], body.substr(245));  // 11 of its 16 characters
  EXPECT_EQ(parsed[16].size(), 11u);
  for (std::size_t i = 17; i < 64; ++i) EXPECT_EQ(parsed[i], "") << i;
}

// The table against the simulated conditioner, which keeps its own list of
// the codes: every row written through "20" under the table's code (or flag
// prefix) comes back from "63" at the table's index.
class CoefficientTableOnTheLine : public ::testing::Test {
 protected:
  void Connect(const std::string& model) {
    ASSERT_NO_FATAL_FAILURE(
        norvane::testing::ConnectProgrammed(link, device, norvane::testing::ModelConfig(model)));
  }
  void TearDown() override {
    link.ClosePort();
    if (device) device->Stop();
  }

  testing::RecordingNotifier notifier;
  DeviceLink link{notifier};
  std::unique_ptr<sim::PtyConditioner> device;
};

TEST_F(CoefficientTableOnTheLine, EveryRowOfTheConversionSetLandsAtItsIndex) {
  Connect("6123");
  const auto table = CoefficientTable();
  // Row i gets "d.5e-k" with d = i % 9 + 1 and k = i % 8 + 1 (flags the digit d).
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string d = std::to_string(i % 9 + 1), k = std::to_string(i % 8 + 1);
    if (table[i].kind == CoefficientKind::Flag) {
      ASSERT_EQ(SendCoefficientFlag(link, FlagPrefix(table[i]), d), kResultOk) << i;
      expected.push_back(d);
    } else {
      ASSERT_EQ(SendCoefficient(link, table[i].code, d + ".5e-" + k), kResultOk) << i;
      expected.push_back("+" + d + ".500000000e-0" + k);
    }
  }
  ASSERT_EQ(RequestCoefficientInfo(link), kResultOk);
  ASSERT_EQ(link.LastAnswer.size(), 953u);
  CoefficientValueList values;
  ParseCoefficientAnswer(link.LastAnswer, values);
  EXPECT_EQ(std::vector<std::string>(values.begin(), values.end()), expected);
  device->WithConditioner([&](sim::Conditioner& unit) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(unit.Conversion().Value(static_cast<int>(i)), expected[i]) << i;
    }
  });
  EXPECT_TRUE(notifier.messages.empty());
}

// On a 6150 the same codes name the 42 six-character values of the user
// table, and "63" carries them in 256 characters: not the conversion layout.
TEST_F(CoefficientTableOnTheLine, UserTableOfThe6150IsAnotherLayout) {
  Connect("6150");
  ASSERT_EQ(SendLinearisationValue(link, 0, "+1.234"), kResultOk);
  ASSERT_EQ(SendLinearisationValue(link, 41, "-0.500"), kResultOk);
  ASSERT_EQ(RequestCoefficientInfo(link), kResultOk);
  ASSERT_EQ(link.LastAnswer.size(), 256u);
  EXPECT_EQ(link.LastAnswer.substr(4, 6), "+1.234");
  EXPECT_EQ(link.LastAnswer.substr(250, 6), "-0.500");
  // A conversion number sent to a 6150 is refused: "0000" takes six characters there.
  EXPECT_EQ(SendCoefficient(link, "0000", "1.5"), kResultRefused);
}

}  // namespace
}  // namespace norvane
