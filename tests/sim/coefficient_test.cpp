// The coefficient answer of "63" and what "20" writes into it: the conversion
// coefficient set (953-character body) and the 6150/6350 user table (256).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/coefficients.h"
#include "sim/parameter_text.h"
#include "sim_test_support.h"

namespace norvane::sim::test {
namespace {

// Start of value i in the "63" body: numbers take 16 characters, flags one.
const std::vector<int> kFlagRows{9, 19, 36, 46, 56};

int StartOfRow(int row) {
  int start = 4;
  for (int i = 0; i < row; ++i) {
    bool flag = std::find(kFlagRows.begin(), kFlagRows.end(), i) != kFlagRows.end();
    start += flag ? 1 : 16;
  }
  return start;
}

TEST(ConversionSet, AnswerBodyHas59NumbersAnd5FlagsInTableOrder) {
  for (const char* model : {"6121", "6122", "6123", "6124", "6321", "6324"}) {
    Unit unit(model);
    std::string body = unit.Body("63");
    ASSERT_EQ(body.size(), 953u) << model;
    EXPECT_EQ(body.substr(0, 4), "6300");
    for (int row = 0; row < 64; ++row) {
      bool flag = std::find(kFlagRows.begin(), kFlagRows.end(), row) != kFlagRows.end();
      int start = StartOfRow(row);
      if (flag) {
        EXPECT_TRUE(body[start] == '0' || body[start] == '1') << model << " row " << row;
      } else {
        EXPECT_TRUE(IsCoefficientValueText(body.substr(start, 16)))
            << model << " row " << row << ": " << body.substr(start, 16);
      }
    }
  }
  // The row starts the program reads by.
  EXPECT_EQ(StartOfRow(9), 148);
  EXPECT_EQ(StartOfRow(10), 149);
  EXPECT_EQ(StartOfRow(19), 293);
  EXPECT_EQ(StartOfRow(36), 550);
  EXPECT_EQ(StartOfRow(56), 840);
  EXPECT_EQ(StartOfRow(63) + 16, 953);
}

TEST(ConversionSet, CodeTableOrder) {
  struct Case {
    int index;
    std::string code;
    bool flag;
  };
  const std::vector<Case> cases{
      {0, "0000", false},  {1, "0001", false},  {2, "1000", false},  {6, "3001", false},
      {7, "4000", false},  {8, "4010", false},  {9, "4020", true},   {10, "4030", false},
      {16, "4036", false}, {17, "4100", false}, {19, "4120", true},  {26, "4136", false},
      {27, "5000", false}, {29, "6000", false}, {33, "8001", false}, {34, "9000", false},
      {36, "9020", true},  {46, "9120", true},  {54, "9200", false}, {56, "9220", true},
      {63, "9236", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CoefficientCodes()[c.index].code, c.code) << c.index;
    EXPECT_EQ(CoefficientCodes()[c.index].isFlag, c.flag) << c.index;
  }
}

TEST(ConversionSet, WriteStoresTheValueAtItsRowAndNowhereElse) {
  struct Case {
    std::string command;
    int row;
    std::string stored;
  };
  const std::vector<Case> cases{
      {"200000+1.000000000e+00", 0, "+1.000000000e+00"},
      {"204031+1.234500000e+03", 11, "+1.234500000e+03"},
      {"209236-5.000000000e-01", 63, "-5.000000000e-01"},
      {"204021", 9, "1"},
      {"204120", 19, "0"},
      {"209227", 56, "7"},
  };
  for (const Case& c : cases) {
    Unit unit("6123");
    unit.StartProgramming();
    // Start from a set whose value at the row is something else.
    unit.conditioner.Conversion().SetValue(c.row, c.stored.size() == 1 ? "9" : "+9.999999999e+09");
    std::string before = unit.Body("63");
    ASSERT_EQ(unit.Status(c.command), "00") << c.command;
    std::string after = unit.Body("63");
    int start = StartOfRow(c.row);
    EXPECT_EQ(after.substr(start, c.stored.size()), c.stored) << c.command;
    after.replace(start, c.stored.size(), before.substr(start, c.stored.size()));
    EXPECT_EQ(after, before) << c.command << " changed another row";
  }
}

TEST(ConversionSet, MalformedOrUnknownWritesAreRefused) {
  struct Case {
    std::string command;
    std::string status;
  };
  const std::vector<Case> cases{
      {"209999+1.000000000e+00", "03"},  // no such code
      {"204020+1.000000000e+00", "03"},  // a flag is no number
      {"200000+1.0e+00", "02"},
      {"200000+1.000000000e+003", "02"},
      {"200000 1.000000000e+00", "02"},
      {"200000+1.000000000E+00", "02"},
      {"20000A+1.000000000e+00", "02"},
      {"20912", "02"},  // flag without its character
      {"20912X", "02"},
      {"204001", "02"},        // not a flag prefix
      {"200041+1.000", "02"},  // a user-table write on a unit without the table
  };
  for (const Case& c : cases) {
    Unit unit("6121");
    unit.StartProgramming();
    std::string before = unit.Body("63");
    EXPECT_EQ(unit.Status(c.command), c.status) << c.command;
    EXPECT_EQ(unit.Body("63"), before) << c.command;
  }
}

TEST(UserTable, AnswerBodyHolds42ValuesOfSixCharacters) {
  for (const char* model : {"6150", "6350"}) {
    Unit unit(model);
    std::string body = unit.Body("63");
    ASSERT_EQ(body.size(), 256u) << model;
    EXPECT_EQ(body.substr(4, 6), "-1.000") << "X1";
    EXPECT_EQ(body.substr(10, 6), "+0.000") << "Y1";
    EXPECT_EQ(body.substr(16, 6), "-0.900") << "X2";
    EXPECT_EQ(body.substr(244, 6), "+1.000") << "X21";
    EXPECT_EQ(body.substr(250, 6), "+1.000") << "Y21";
  }
}

TEST(UserTable, WriteStoresSixCharactersAtFourPlusSixTimesTheIndex) {
  struct Case {
    std::string parameters;
    int index;
    std::string stored;
  };
  const std::vector<Case> cases{
      {"0000+1.234", 0, "+1.234"},    {"0041-0.500", 41, "-0.500"},
      {"0005+7.5\n", 5, "+7.500"},  // a short text-file line keeps its line feed
      {"00071.2345", 7, "+1.234"},  // no sign: "+" and five characters
      {"0010-1.23456", 10, "-1.234"}, {"0011+75", 11, "+00075"},
      {"001212", 12, "+00012"},       {"0013+.5", 13, "+.5000"},
      {"0014+12345.6", 14, "+12345"},  // only decimals are cut
  };
  for (const Case& c : cases) {
    Unit unit("6150");
    unit.StartProgramming();
    std::string before = unit.Body("63");
    ASSERT_EQ(unit.Status("20" + c.parameters), "00") << c.parameters;
    std::string after = unit.Body("63");
    int start = 4 + 6 * c.index;
    EXPECT_EQ(after.substr(start, 6), c.stored) << c.parameters;
    after.replace(start, 6, before.substr(start, 6));
    EXPECT_EQ(after, before) << c.parameters << " changed another value";
  }
}

// Six whole digits do not fit in five characters: cutting them would store a
// tenth of the value, so they are refused like an index outside the table.
TEST(UserTable, WritesThatAreNoNumberOrOutsideTheTableAreRefused) {
  struct Case {
    std::string parameters;
    std::string status;
  };
  const std::vector<Case> cases{
      {"0042+1.000", "03"},  {"9999+1.000", "03"},    {"0000", "02"},       {"0000abc", "02"},
      {"0000+1.2.3", "02"},  {"00a0+1.000", "02"},    {"0000+", "02"},      {"000", "02"},
      {"0000+123456", "03"}, {"0000-123456.7", "03"}, {"0000654321", "03"},
  };
  for (const Case& c : cases) {
    Unit unit("6350");
    unit.StartProgramming();
    std::string before = unit.Body("63");
    EXPECT_EQ(unit.Status("20" + c.parameters), c.status) << c.parameters;
    EXPECT_EQ(unit.Body("63"), before) << c.parameters;
  }
}

TEST(CoefficientValue, FormatHasTwoExponentDigits) {
  EXPECT_EQ(FormatCoefficientValue(1234.5), "+1.234500000e+03");
  EXPECT_EQ(FormatCoefficientValue(-0.5), "-5.000000000e-01");
  EXPECT_EQ(FormatCoefficientValue(0.0), "+0.000000000e+00");
}

}  // namespace
}  // namespace norvane::sim::test
