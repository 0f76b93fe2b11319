// The fixed texts: the string table, which result shows which message, and the
// code tables of the single-character settings.

#include <gtest/gtest.h>

#include "link/code_tables.h"
#include "link/message_table.h"

namespace norvane {
namespace {

TEST(MessageTable, TextsByNumber) {
  const struct {
    int id;
    const char* text;
  } cases[] = {
      {101, "Norvane_V100 VERSTION INFO(&A)..."},
      {102, "FAILED IN OPENING COM PORT"},
      {104, "COMMUNICATION TIME OUT. CHECK CONNECTION"},
      {105, "INADEQUATE RECEIVING DATA SIZE"},
      {106, "MALFANCTION IN CRC"},
      {107, "COM PORT IS NOT OPEN"},
      {109, "IRREGULAR RESPONSE RECEIVED"},
      {110, "IMPROPER RESPONSE ID"},
      {111, "DO YOU WANT CONDITIONERS SET TO DEFAULT?"},
      {112, "OUTPUT RANGE IS CHANGED. RETRY CONVERSION ADJUSTMENT."},
  };
  for (const auto& c : cases) EXPECT_STREQ(MessageText(c.id), c.text) << c.id;
  for (int missing : {100, 103, 108, 113}) EXPECT_EQ(MessageText(missing), nullptr) << missing;
}

TEST(MessageTable, MessageOfEachResult) {
  const struct {
    int result;
    int message;  // 0: none
  } cases[] = {{0, 0},    {1, 107},  {3, 104},  {4, 105},  {5, 106}, {6, 107}, {9, 0},
               {13, 109}, {14, 110}, {15, 105}, {16, 107}, {17, 0},  {2, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(MessageIdForResult(c.result).value_or(0), c.message) << c.result;
  }
}

std::string Joined(std::span<const CodeText> table) {
  std::string out;
  for (const CodeText& entry : table) out += std::to_string(entry.code) + "=" + entry.text + ";";
  return out;
}

TEST(CodeTables, CodesAndTexts) {
  EXPECT_EQ(Joined(SensorTypeTexts()),
            "0=USER COEFFICIENT;1=K;2=E;3=J;4=T;5=B;6=R;7=S;8=N;9=W3Re/W25Re;10=W5Re/W26Re;"
            "11=Pt100(ITS-90);12=Pt100(IPTS-68);13=JPt100;14=Pt50;15=uV SCALE;");
  EXPECT_EQ(Joined(MillivoltRangeTexts()),
            "0=20mV;1=40mV;2=80mV;3=160mV;4=320mV;5=640mV;6=1.28V;7=2.56V(2.3V);");
  EXPECT_EQ(Joined(ScaleRangeTexts()),
            "3=4V;4=8V;5=16V;6=32V;7=60V;8=2mA;9=4mA;10=8mA;11=16mA;12=32mA;13=50mA;");
  EXPECT_EQ(Joined(BurnoutTexts()), "0=OFF;1=OFF-UP;2=OFF-DOWN;3=UP;4=DOWN;");
  EXPECT_EQ(Joined(PauseOutputTexts()), "0=HOLD;1=UP;2=DOWN;");
  EXPECT_EQ(Joined(OutputRangeTexts()), "1=1 - 5V;2=0 - 5V;3=0 - 10V;");
}

TEST(CodeTables, LookupAndDigit) {
  EXPECT_STREQ(TextOfCode(ScaleRangeTexts(), 13), "50mA");
  EXPECT_EQ(TextOfCode(ScaleRangeTexts(), 2), nullptr);
  EXPECT_EQ(TextOfCode(OutputRangeTexts(), 4), nullptr);
  EXPECT_EQ(CodeDigit(0), "0");
  EXPECT_EQ(CodeDigit(11), "B");
  EXPECT_EQ(CodeDigit(15), "F");
}

}  // namespace
}  // namespace norvane
