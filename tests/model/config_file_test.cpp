#include "model/config_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/model/file_test_support.h"

namespace norvane {
namespace {

using testing_files::FixturePath;
using testing_files::ReadBytes;
using testing_files::TempFolder;
using testing_files::WriteBytes;

std::vector<std::string> AllSettings(const ConfigurationFileSettings& s) {
  return {s.module,  s.TC,    s.ADC,       s.outrange,  s.T_m0,     s.T_m100,
          s.burnout, s.PAUSE, s.PAUSEtime, s.user0data, s.userSdata};
}

const LinearisationTable kFlowTable = {
    "+0.000", "-0.002", "+0.050", "+0.003", "+0.100", "+0.010", "+0.150", "+0.023", "+0.200",
    "+0.040", "+0.250", "+0.062", "+0.300", "+0.090", "+0.350", "+0.123", "+0.400", "+0.160",
    "+0.450", "+0.203", "+0.500", "+0.250", "+0.550", "+0.303", "+0.600", "+0.360", "+0.650",
    "+0.423", "+0.700", "+0.490", "+0.750", "+0.562", "+0.800", "+0.640", "+0.850", "+0.723",
    "+0.900", "+0.810", "+0.950", "+0.903", "+1.000", "+1.000",
};

TEST(ReadConfigurationFile, ReadsTheElevenSettings) {
  EXPECT_EQ(
      AllSettings(ReadConfigurationFile(FixturePath("rz6121_line3.rzd"))),
      (std::vector<std::string>{"6121", "1", "7", "1", "-200", "1200", "3", "0", "5", "0", "0"}));
  EXPECT_EQ(
      AllSettings(ReadConfigurationFile(FixturePath("rz6150_flow.rzf"))),
      (std::vector<std::string>{"6150", "0", "3", "4", "0", "10000", "0", "2", "10", "-12", "25"}));
  TempFolder folder;
  EXPECT_EQ(AllSettings(ReadConfigurationFile(folder.Path("missing.rzd"))),
            std::vector<std::string>(11));
}

TEST(ReadLinearisationKeys, ReadsTheTableInCoefficientOrder) {
  EXPECT_EQ(ReadLinearisationKeys(FixturePath("rz6150_flow.rzf"), 512), kFlowTable);
  EXPECT_EQ(ReadLinearisationKeys(FixturePath("rz6150_flow.rzf"), 256), kFlowTable);
  EXPECT_EQ(ReadLinearisationKeys(FixturePath("rz6121_line3.rzd"), 512), LinearisationTable{});
}

TEST(ReadLinearisationKeys, BufferSizeCutsLongValues) {
  TempFolder folder;
  const std::string path = folder.Path("long.rzf");
  const std::string longValue(300, '1');
  WriteBytes(path, "[SET632X]\nCOEFY21=" + longValue + "\ncoefx1=+0.100\n");
  const LinearisationTable cut = ReadLinearisationKeys(path, 256);
  EXPECT_EQ(cut[0], "+0.100");
  EXPECT_EQ(cut[1], "");
  EXPECT_EQ(cut[41], longValue.substr(0, 255));
  EXPECT_EQ(ReadLinearisationKeys(path, 512)[41], longValue);
}

TEST(LinearisationKey, NamesXAndYOfEachPoint) {
  const std::pair<std::size_t, const char*> cases[] = {{0, "coefx1"},   {1, "coefy1"},
                                                       {2, "coefx2"},   {19, "coefy10"},
                                                       {40, "coefx21"}, {41, "coefy21"}};
  for (const auto& [index, key] : cases) EXPECT_EQ(LinearisationKey(index), key) << index;
}

TEST(IsSetValueFile, LooksAtTheLastFourCharactersWithCase) {
  const std::pair<const char*, bool> cases[] = {
      {"C:\\data\\flow.rzf", true},
      {"/data/flow.rzf", true},
      {".rzf", true},
      {"/data/flow.RZF", false},
      {"/data/flow.Rzf", false},
      {"/data/flow.rzd", false},
      {"rzf", false},
      {"", false},
      {"/data/flow.rzf ", false},
      {"/data/flow.rzf.bak", false},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(IsSetValueFile(path), expected) << path;
}

TEST(WriteConfigurationFile, NewFileHoldsTheKeysInSaveOrder) {
  TempFolder folder;
  const std::string path = folder.Path("new.rzd");
  const ConfigurationFileSettings settings{"6123", "F", "2",  "3",     "-05000", "5000",
                                           "4",    "1", "60", "-2047", "2047"};
  ASSERT_TRUE(WriteConfigurationFile(path, settings));
  EXPECT_EQ(ReadBytes(path),
            "[set632x]\r\nmodule=6123\r\nTC=F\r\nADC=2\r\noutrange=3\r\nT_m0=-05000\r\n"
            "T_m100=5000\r\nburnout=4\r\nPAUSE=1\r\nPAUSEtime=60\r\nuser0data=-2047\r\n"
            "userSdata=2047\r\n");
  EXPECT_EQ(AllSettings(ReadConfigurationFile(path)), AllSettings(settings));
}

TEST(WriteConfigurationFile, FieldFileKeepsItsOtherContent) {
  TempFolder folder;
  const std::string path = folder.Path("line3.rzd");
  const std::string original = ReadBytes(FixturePath("rz6121_line3.rzd"));
  WriteBytes(path, original);

  // Saving what the file holds changes no byte.
  ASSERT_TRUE(WriteConfigurationFile(path, ReadConfigurationFile(path)));
  EXPECT_EQ(ReadBytes(path), original);

  ConfigurationFileSettings changed = ReadConfigurationFile(path);
  changed.module = "6321";
  changed.T_m100 = "1300";
  ASSERT_TRUE(WriteConfigurationFile(path, changed));
  std::string expected = original;
  expected.replace(expected.find("module=6121"), 11, "module=6321");
  expected.replace(expected.find("T_m100=1200"), 11, "T_m100=1300");
  EXPECT_EQ(ReadBytes(path), expected);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"line3.rzd"});
}

TEST(WriteConfigurationFile, FailedSaveWritesNothing) {
  TempFolder folder;
  EXPECT_FALSE(WriteConfigurationFile(folder.Path("gone/new.rzd"), ConfigurationFileSettings{}));
  EXPECT_TRUE(folder.Names().empty());
}

TEST(WriteLinearisationKeys, AddsTheTableAfterTheSettings) {
  TempFolder folder;
  const std::string path = folder.Path("flow.rzf");
  const std::string original = ReadBytes(FixturePath("rz6121_line3.rzd"));
  WriteBytes(path, original);

  ASSERT_TRUE(WriteLinearisationKeys(path, kFlowTable));
  std::string table;
  for (std::size_t i = 0; i < kFlowTable.size(); ++i) {
    table += LinearisationKey(i) + "=" + kFlowTable[i] + "\r\n";
  }
  std::string expected = original;
  const std::string lastSetting = "userSdata=0\r\n";
  expected.insert(expected.find(lastSetting) + lastSetting.size(), table);
  EXPECT_EQ(ReadBytes(path), expected);
  EXPECT_EQ(ReadLinearisationKeys(path, 256), kFlowTable);
}

}  // namespace
}  // namespace norvane
