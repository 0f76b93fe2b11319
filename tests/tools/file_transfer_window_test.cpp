// The file transfer window against the simulated conditioner: the summary a
// file gets, the frames DOWNLOAD puts on the line (byte for byte), the
// messages in order, and the run state PREVIOUS goes on from.

#include "tools/file_transfer_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/tools/production_bench.h"

namespace norvane::tools::testing {
namespace {

using norvane::testing::ReadBytes;
using norvane::testing::TempFolder;
using norvane::testing::WriteBytes;

const char kStart[] = "9158205820582058205820";  // "91" with the first access code
const char kIncorrectType[] = "INCORRECT CONDITIONER TYPE NO.";
const char kIrregular[] = "IRREGULAR RESPONSE RECEIVED";

std::string ChooseFile(const std::string& path) {
  return "click 1157\nfile " + path + "\n";
}
std::string ChooseCoefFile(const std::string& path) {
  return "click 1159\nfile " + path + "\n";
}
const char kDownload[] = "click 1158\n";

// The table of rz6150_flow.rzf, coefx1, coefy1 ... coefy21, as its keys hold it.
const std::vector<std::string> kFlowTable = {
    "+0.000", "-0.002", "+0.050", "+0.003", "+0.100", "+0.010", "+0.150", "+0.023", "+0.200",
    "+0.040", "+0.250", "+0.062", "+0.300", "+0.090", "+0.350", "+0.123", "+0.400", "+0.160",
    "+0.450", "+0.203", "+0.500", "+0.250", "+0.550", "+0.303", "+0.600", "+0.360", "+0.650",
    "+0.423", "+0.700", "+0.490", "+0.750", "+0.562", "+0.800", "+0.640", "+0.850", "+0.723",
    "+0.900", "+0.810", "+0.950", "+0.903", "+1.000", "+1.000"};

// "20" + the four-digit index + value, for the first `count` values.
std::vector<std::string> TableCommands(const std::vector<std::string>& values, size_t count) {
  std::vector<std::string> commands;
  for (size_t k = 0; k < count; ++k) {
    char code[24];
    std::snprintf(code, sizeof code, "%04zu", k);
    commands.push_back("20" + std::string(code) + values[k]);
  }
  return commands;
}

std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The settings commands rz6150_flow.rzf sends: no "13" (fixed 4-20 mA), no "05".
const std::vector<std::string> kFlowSettings = {"010",        "023", "03+0000000",
                                                "04+0010000", "072", "0810"};
// rz6121_line3.rzd.
const std::vector<std::string> kLine3Settings = {"011",        "027", "131", "03-0000200",
                                                 "04+0001200", "053", "070", "0805"};

// A copy of rz6121_line3.rzd with one key's line replaced (or dropped, for an
// empty `line`).
std::string Line3With(const std::string& key, const std::string& line) {
  std::string text = ReadBytes(ModelFixturePath("rz6121_line3.rzd"));
  const size_t at = text.find("\n" + key + "=");
  const size_t end = text.find('\n', at + 1);
  text.replace(at + 1, end - at, line.empty() ? "" : line + "\n");
  return text;
}

struct LineTransfer {
  const char* name;
  const char* unit;
  std::string file;
  std::vector<std::string> commands;  // between "60" and "61"
};

void PrintTo(const LineTransfer& transfer, std::ostream* out) {
  *out << transfer.name;
}

class TransferOfEachLine : public ::testing::TestWithParam<LineTransfer> {};

// A file of each model line goes in whole: identification, the settings the
// line takes, the table of a set value & coefficient file, the read-back,
// the end of programming; the configuration then counts as written.
TEST_P(TransferOfEachLine, SendsTheFileAndMarksItWritten) {
  const LineTransfer& t = GetParam();
  ProductionBench b(t.unit);
  FileTransferWindow window(b.link, b.run);
  b.Run(window, ChooseFile(t.file) + kDownload);

  EXPECT_EQ(b.Frames(), FramesOf(Join({{kStart, "60"}, t.commands, {"61", "99"}})));
  EXPECT_TRUE(b.Messages().empty()) << ::testing::PrintToString(b.Messages());
  EXPECT_TRUE(b.run.SettingsWritten);
  EXPECT_EQ(b.run.StoredSettings.ModelNumber(), t.unit);  // the unit's read-back
  EXPECT_FALSE(b.Programming());
  EXPECT_EQ(b.link.CurrentModelNumber, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TransferOfEachLine,
    ::testing::Values(
        LineTransfer{"Rz6121", "6121", ModelFixturePath("rz6121_line3.rzd"), kLine3Settings},
        // Fixed voltage output: no "13".
        LineTransfer{"Rz6122FixedOutput",
                     "6122",
                     FixturePath("rz6122_bath.rzd"),
                     {"01B", "022", "03+0000000", "04+0000150", "054", "072", "0812"}},
        // A 6323 file on a 6123: the family decides.
        LineTransfer{"Rz6323FileOn6123",
                     "6123",
                     FixturePath("rz6323_bridge.rzd"),
                     {"01F", "023", "132", "03-0001500", "04+0004500", "050", "071", "0800"}},
        // No burn-out on the 6124.
        LineTransfer{"Rz6124NoBurnout",
                     "6124",
                     FixturePath("rz6124_loop.rzd"),
                     {"01F", "029", "133", "03+0004000", "04+0020000", "070", "0830"}},
        LineTransfer{"Rz6150SetValueFile", "6150", ModelFixturePath("rz6150_flow.rzf"),
                     Join({kFlowSettings, TableCommands(kFlowTable, 42)})}),
    [](const ::testing::TestParamInfo<LineTransfer>& info) { return info.param.name; });

TEST(FileTransferWindow, SetValueFileRecordsItsTableForPrevious) {
  ProductionBench b("6150");
  b.run.LastCoefficientFile = "earlier.coef";
  FileTransferWindow window(b.link, b.run);
  const std::string path = ModelFixturePath("rz6150_flow.rzf");
  b.Run(window, ChooseFile(path) + kDownload);
  EXPECT_TRUE(b.run.UserCoefficientsWritten);
  EXPECT_EQ(b.run.LastCoefficientFile, path);
  EXPECT_EQ(b.run.LastCoefficientFileLayout, CoefficientFileLayout::kSetValueKeys);
  EXPECT_EQ(b.device->WithConditioner([](sim::Conditioner& u) { return u.Table().Value(1); }),
            "-0.002");
}

// --- The summary ---------------------------------------------------------------

struct Summary {
  const char* name;
  std::string file;
  std::string text;
};

TEST(FileTransferWindow, FileShowsTheSummaryOfItsSettings) {
  const TempFolder folder;
  const std::string odd = folder.Path("odd.rzd");
  // Codes outside their tables are shown as stored; a 6150 sensor code other
  // than "0" and "F" reads as the thermocouple, its ranges "0".."2" as the
  // millivolt ones.
  WriteBytes(odd,
             "[set632x]\nmodule=6150\nTC=1\nADC=0\noutrange=FFFFFFFF\nT_m0=\nT_m100=5\n"
             "burnout=1\nPAUSE=7\nPAUSEtime=\nuser0data=\nuserSdata=x\n");
  const Summary cases[] = {
      {"6121", ModelFixturePath("rz6121_line3.rzd"),
       "CONDITIONE TYPE : RZ6121\r\n"
       "T.C. : K\r\n"
       "ADC INPUT RANGE : 2.56V (2.3V)\r\n"
       "TEMPERATURE RANGE : -200 - 1200\r\n"
       "OUTPUT RANGE : 1 - 5V\r\n"
       "OUTPUTTING @ BURN-OUT : UP\r\n"
       "OUTPUTTING @ PAUSE STATUS : HOLD\r\n"
       "OUTPUT TRANSIENT TIME TO PAUSE STATUS : 5\r\n"
       "USER CONVERTER ADJUST, ZERO    : 0\r\n"
       "USER CONVERTER ADJUST, SPAN    : 0\r\n"},
      {"6122", FixturePath("rz6122_bath.rzd"),
       "CONDITIONE TYPE : RZ6122\r\n"
       "RTD : Pt100(ITS-90)\r\n"
       "ADC INPUT RANGE : 80mV\r\n"
       "TEMPERATURE RANGE : 0 - 150\r\n"
       "OUTPUT RANGE : FIXED\r\n"
       "OUTPUTTING @ BURN-OUT : DOWN\r\n"
       "OUTPUTTING @ PAUSE STATUS : DOWN\r\n"
       "OUTPUT TRANSIENT TIME TO PAUSE STATUS : 12\r\n"
       "USER CONVERTER ADJUST, ZERO    : 7\r\n"
       "USER CONVERTER ADJUST, SPAN    : -4\r\n"},
      {"6323", FixturePath("rz6323_bridge.rzd"),
       "CONDITIONE TYPE : RZ6323\r\n"
       "uV SCALE\r\n"
       "ADC INPUT RANGE : 160mV\r\n"
       "INPUT RANGE : -1500 - +04500\r\n"
       "OUTPUT RANGE : 0 - 5V\r\n"
       "OUTPUTTING @ BURN-OUT : BURN-OUT DETECTION OFF\r\n"
       "OUTPUTTING @ PAUSE STATUS : UP\r\n"
       "OUTPUT TRANSIENT TIME TO PAUSE STATUS : 0\r\n"
       "USER CONVERTER ADJUST, ZERO    : -15\r\n"
       "USER CONVERTER ADJUST, SPAN    : 22\r\n"},
      {"6124 without burn-out", FixturePath("rz6124_loop.rzd"),
       "CONDITIONE TYPE : RZ6124\r\n"
       "uV SCALE\r\n"
       "ADC INPUT RANGE : 4mA\r\n"
       "INPUT RANGE : 4000 - 20000\r\n"
       "OUTPUT RANGE : 0 - 10V\r\n"
       "OUTPUTTING @ PAUSE STATUS : HOLD\r\n"
       "OUTPUT TRANSIENT TIME TO PAUSE STATUS : 30\r\n"
       "USER CONVERTER ADJUST, ZERO    : 0\r\n"
       "USER CONVERTER ADJUST, SPAN    : 0\r\n"},
      {"6350", FixturePath("rz6350_level.rzd"),
       "CONDITIONE TYPE : RZ6350\r\n"
       "LINEARIZER ON\r\n"
       "ADC INPUT RANGE : 8mA\r\n"
       "INPUT RANGE : -2000 - 8000\r\n"
       "OUTPUT RANGE : 1 - 5V\r\n"
       "OUTPUTTING @ BURN-OUT : BURN-OUT DETECTION OFF\r\n"
       "OUTPUTTING @ PAUSE STATUS : UP\r\n"
       "OUTPUT TRANSIENT TIME TO PAUSE STATUS : 3\r\n"
       "USER CONVERTER ADJUST, ZERO    : 11\r\n"
       "USER CONVERTER ADJUST, SPAN    : -9\r\n"},
      {"codes outside the tables", odd,
       "CONDITIONE TYPE : RZ6150\r\n"
       "T.C. : K\r\n"
       "ADC INPUT RANGE : 20mV\r\n"
       "INPUT RANGE :  - 5\r\n"
       "OUTPUT RANGE : FFFFFFFF\r\n"
       "OUTPUTTING @ BURN-OUT : DETECTION CURRENT OFF,  BURN-OUT UPSCALE\r\n"
       "OUTPUTTING @ PAUSE STATUS : 7\r\n"
       "OUTPUT TRANSIENT TIME TO PAUSE STATUS : \r\n"
       "USER CONVERTER ADJUST, ZERO    : \r\n"
       "USER CONVERTER ADJUST, SPAN    : x\r\n"},
  };
  for (const Summary& c : cases) {
    SCOPED_TRACE(c.name);
    ProductionBench b("6121");
    FileTransferWindow window(b.link, b.run);
    std::string shown;
    b.platform.QueueScript(ChooseFile(c.file));
    b.platform.QueueCall([&](ui::HeadlessDialog& d) { shown = d.Text(1160); });
    b.platform.RunModal(window);
    EXPECT_EQ(shown, c.text);
    EXPECT_TRUE(b.Frames().empty());
  }
}

TEST(FileTransferWindow, SetValueFileSummaryEndsWithItsTable) {
  ProductionBench b("6150");
  FileTransferWindow window(b.link, b.run);
  std::string shown;
  b.platform.QueueScript(ChooseFile(ModelFixturePath("rz6150_flow.rzf")));
  b.platform.QueueCall([&](ui::HeadlessDialog& d) { shown = d.Text(1160); });
  b.platform.RunModal(window);

  std::string table = "\nCOEF:\t   X           Y  \r\n";
  for (int n = 1; n <= 21; ++n) {
    table += std::to_string(n) + ": \t" + kFlowTable[2 * n - 2] + "    " + kFlowTable[2 * n - 1] +
             "\r\n";
  }
  EXPECT_EQ(shown,
            "CONDITIONE TYPE : RZ6150\r\n"
            "LINEARIZER ON\r\n"
            "ADC INPUT RANGE : 4V\r\n"
            "INPUT RANGE : 0 - 10000\r\n"
            "OUTPUT RANGE : 4 - 20mA\r\n"
            "OUTPUTTING @ BURN-OUT : BURN-OUT DETECTION OFF\r\n"
            "OUTPUTTING @ PAUSE STATUS : DOWN\r\n"
            "OUTPUT TRANSIENT TIME TO PAUSE STATUS : 10\r\n"
            "USER CONVERTER ADJUST, ZERO    : -12\r\n"
            "USER CONVERTER ADJUST, SPAN    : 25\r\n" +
                table);
}

// COEF FILE and its edit are for 6150/6350 configuration files only; the
// check box comes with any file.
TEST(FileTransferWindow, CoefficientFileControlsFollowTheChosenFile) {
  const TempFolder folder;
  const std::string capitals = folder.Path("FLOW.RZF");
  WriteBytes(capitals, ReadBytes(ModelFixturePath("rz6150_flow.rzf")));
  const struct {
    std::string file;
    bool coefficientFile;
  } cases[] = {
      {FixturePath("rz6350_level.rzd"), true},
      {capitals, true},  // not a set value & coefficient file
      {ModelFixturePath("rz6150_flow.rzf"), false},
      {ModelFixturePath("rz6121_line3.rzd"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ProductionBench b("6150");
    FileTransferWindow window(b.link, b.run);
    b.platform.QueueCall([](ui::HeadlessDialog& d) {
      EXPECT_EQ(d.Text(1160), "FILE NOT SELECTED");
      for (int id : {1159, 1000, 1184}) EXPECT_FALSE(d.IsVisible(id)) << id;
    });
    b.platform.QueueScript(ChooseFile(c.file));
    b.platform.QueueCall([&](ui::HeadlessDialog& d) {
      EXPECT_EQ(d.IsVisible(1159), c.coefficientFile);
      EXPECT_EQ(d.IsVisible(1000), c.coefficientFile);
      EXPECT_TRUE(d.IsVisible(1184));
    });
    b.platform.RunModal(window);
  }
}

// --- The table of a 6150/6350 configuration file --------------------------------

std::vector<std::string> CoefficientLineValues() {
  std::vector<std::string> values;
  for (int n = 1; n <= 42; ++n) {
    char value[16];
    std::snprintf(value, sizeof value, "-0.%03d", n);
    values.push_back(value);
  }
  return values;
}

const std::vector<std::string> kLevelSettings = {"010",        "02A", "131", "03-0002000",
                                                 "04+0008000", "071", "0803"};

TEST(FileTransferWindow, ConfigurationFileTakesTheTableOfTheCoefficientFile) {
  const TempFolder folder;
  const std::string coef = folder.Path("level.coef");
  WriteBytes(coef, CoefficientLines());
  ProductionBench b("6350");
  FileTransferWindow window(b.link, b.run);
  b.Run(window, ChooseFile(FixturePath("rz6350_level.rzd")) + ChooseCoefFile(coef) + kDownload);

  EXPECT_EQ(b.Frames(), FramesOf(Join({{kStart, "60"},
                                       kLevelSettings,
                                       TableCommands(CoefficientLineValues(), 42),
                                       {"61", "99"}})));
  EXPECT_TRUE(b.Messages().empty()) << ::testing::PrintToString(b.Messages());
  EXPECT_TRUE(b.run.SettingsWritten);
  EXPECT_TRUE(b.run.UserCoefficientsWritten);
  EXPECT_EQ(b.run.LastCoefficientFile, coef);
  EXPECT_EQ(b.run.LastCoefficientFileLayout, CoefficientFileLayout::kTextFile);
}

// The preview shows what DOWNLOAD will send: each value as the coefficient
// text file gives it, values without a line empty.
TEST(FileTransferWindow, CoefficientFilePreviewShowsTheValuesToBeSent) {
  const TempFolder folder;
  const std::string coef = folder.Path("short.coef");
  WriteBytes(coef, "0.1\r\n-0.25\n12.3456\n");
  ProductionBench b("6150");
  FileTransferWindow window(b.link, b.run);
  std::string summary;
  std::string shown;
  b.platform.QueueScript(ChooseFile(FixturePath("rz6350_level.rzd")));
  b.platform.QueueCall([&](ui::HeadlessDialog& d) { summary = d.Text(1160); });
  b.platform.QueueScript(ChooseCoefFile(coef));
  b.platform.QueueCall([&](ui::HeadlessDialog& d) {
    shown = d.Text(1160);
    EXPECT_EQ(d.Text(1000), coef);
  });
  b.platform.RunModal(window);

  std::string table =
      "\nCOEF:\t   X           Y  \r\n"
      "1: \t+0.1    -0.25\r\n"
      "2: \t+12.34    \r\n";
  for (int n = 3; n <= 21; ++n) table += std::to_string(n) + ": \t    \r\n";
  EXPECT_EQ(shown, summary + table);
  EXPECT_TRUE(b.Frames().empty());
}

TEST(FileTransferWindow, CoefficientFileThatDoesNotOpen) {
  const TempFolder folder;
  // There, but no file to read.
  const std::string missing = folder.Path("folder.coef");
  std::filesystem::create_directory(missing);
  // COEF FILE: the message, the summary with the table's header alone.
  {
    ProductionBench b("6150");
    FileTransferWindow window(b.link, b.run);
    std::string summary;
    std::string shown;
    b.platform.QueueScript(ChooseFile(FixturePath("rz6350_level.rzd")));
    b.platform.QueueCall([&](ui::HeadlessDialog& d) { summary = d.Text(1160); });
    b.platform.QueueScript(ChooseCoefFile(missing) + "answer ok\n");
    b.platform.QueueCall([&](ui::HeadlessDialog& d) { shown = d.Text(1160); });
    b.platform.RunModal(window);
    EXPECT_EQ(b.Messages(), std::vector<std::string>{"FAILED IN OPENING FILE"});
    EXPECT_EQ(shown, summary + "\nCOEF:\t   X           Y  \r\n");
  }
  // DOWNLOAD with the edit naming it: the settings, then the message and the
  // end of programming; no table, no read-back, nothing marked written.
  {
    ProductionBench b("6150");
    FileTransferWindow window(b.link, b.run);
    b.Run(window, ChooseFile(FixturePath("rz6350_level.rzd")) + "set 1000 " + missing + "\n" +
                      kDownload + "answer ok\n");
    EXPECT_EQ(b.Frames(), FramesOf(Join({{kStart, "60"}, kLevelSettings, {"99"}})));
    EXPECT_EQ(b.Messages(), std::vector<std::string>{"FAILED IN OPENING FILE"});
    EXPECT_FALSE(b.run.SettingsWritten);
    EXPECT_FALSE(b.run.UserCoefficientsWritten);
  }
}

// A set value & coefficient file sends its own table whatever the edit holds;
// the same file named in capitals is a configuration file, and with an empty
// edit no table goes out.
TEST(FileTransferWindow, WhichTableGoesOut) {
  const TempFolder folder;
  const std::string coef = folder.Path("level.coef");
  WriteBytes(coef, CoefficientLines());
  const std::string capitals = folder.Path("FLOW.RZF");
  WriteBytes(capitals, ReadBytes(ModelFixturePath("rz6150_flow.rzf")));
  const std::string flow = ModelFixturePath("rz6150_flow.rzf");
  const struct {
    const char* name;
    std::string script;
    std::vector<std::string> commands;  // between "60" and "61"
    std::string lastFile;
  } cases[] = {
      {"set value file over the edit",
       ChooseFile(FixturePath("rz6350_level.rzd")) + ChooseCoefFile(coef) + ChooseFile(flow),
       Join({kFlowSettings, TableCommands(kFlowTable, 42)}), flow},
      {"capitals, empty edit", ChooseFile(capitals), kFlowSettings, ""},
      {"configuration file, empty edit", ChooseFile(FixturePath("rz6350_level.rzd")),
       kLevelSettings, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProductionBench b("6150");
    FileTransferWindow window(b.link, b.run);
    b.Run(window, c.script + kDownload);
    EXPECT_EQ(b.Frames(), FramesOf(Join({{kStart, "60"}, c.commands, {"61", "99"}})));
    EXPECT_TRUE(b.Messages().empty()) << ::testing::PrintToString(b.Messages());
    EXPECT_EQ(b.run.LastCoefficientFile, c.lastFile);
    EXPECT_EQ(b.run.UserCoefficientsWritten, !c.lastFile.empty());
  }
}

TEST(FileTransferWindow, CheckBoxAddsTheUserZeroAndSpan) {
  ProductionBench b("6123");
  FileTransferWindow window(b.link, b.run);
  b.Run(window, ChooseFile(FixturePath("rz6323_bridge.rzd")) + "click 1184\n" + kDownload);
  EXPECT_EQ(b.Frames(), FramesOf({kStart, "60", "01F", "023", "132", "03-0001500", "04+0004500",
                                  "050", "071", "0800", "10-0015", "11+0022", "61", "99"}));
  EXPECT_EQ(b.Field(sim::RecordField::kUserZero), "-0015");
  EXPECT_TRUE(b.run.SettingsWritten);
}

// --- What stops a transfer ---------------------------------------------------------

TEST(FileTransferWindow, DownloadWithoutFileSendsNothing) {
  ProductionBench b("6121");
  FileTransferWindow window(b.link, b.run);
  b.Run(window, std::string(kDownload) + "answer ok\nexpect-message FILE IS NOT SELECTED\n");
  EXPECT_TRUE(b.Frames().empty());
  EXPECT_FALSE(b.run.SettingsWritten);
}

// A unit of another family, a "60" answer too short to carry a family, and a
// file whose module is too short to name one: only "91", "60" and "99".
TEST(FileTransferWindow, UnitOfAnotherFamilyGetsOnlyTheIdentificationAndTheEnd) {
  const TempFolder folder;
  const std::string shortModule = folder.Path("short.rzd");
  WriteBytes(shortModule, Line3With("module", "module=1"));
  const struct {
    const char* name;
    const char* unit;
    std::string file;
    bool shortAnswer;    // "60" answered "00" with no data
    std::string reason;  // after "the file FILE"
  } cases[] = {
      {"6150 file on a 6121", "6121", ModelFixturePath("rz6150_flow.rzf"), false,
       " is for a 6150; the unit is a 6121-A01, of the 6121/6321 line."},
      {"6121 file on a 6150", "6150", ModelFixturePath("rz6121_line3.rzd"), false,
       " is for a 6121; the unit is a 6150-A01, of the 6150/6350 line."},
      {"short model answer", "6121", ModelFixturePath("rz6121_line3.rzd"), true,
       " is for a 6121; the unit names no model."},
      {"short module", "6121", shortModule, false,
       " is for a 1; the unit is a 6121-A01, of the 6121/6321 line."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProductionBench b(c.unit);
    if (c.shortAnswer) b.device->AddFault(sim::FaultRule{sim::FaultKind::kStatus, "60", 0, "00"});
    FileTransferWindow window(b.link, b.run);
    b.Run(window, ChooseFile(c.file) + kDownload + "answer ok\n");
    EXPECT_EQ(b.Frames(), FramesOf({kStart, "60", "99"}));
    EXPECT_EQ(b.Messages(), std::vector<std::string>{kIncorrectType});
    EXPECT_EQ(b.platform.Reasons(), std::vector<std::string>{"the file " + c.file + c.reason});
    EXPECT_FALSE(b.run.SettingsWritten);
    EXPECT_FALSE(b.Programming());
  }
}

// A code that is none of its table is not sent as some other code: its step
// fails with its own text, then "99". A lower-case hexadecimal digit is the
// code it reads as.
TEST(FileTransferWindow, StoredCodesOutsideTheirTablesFailTheirStep) {
  const struct {
    const char* key;
    const char* line;
    std::vector<std::string> sent;  // after "60"
    const char* message;            // nullptr: the transfer goes through
  } cases[] = {
      {"TC", "TC=FFFFFFFF", {"99"}, "ERR(cmdTcType)"},
      {"ADC", "ADC=", {"011", "99"}, "ERR(cmdRange)"},
      {"ADC", "ADC=E", {"011", "99"}, "ERR(cmdRange)"},
      {"outrange", "", {"011", "027", "99"}, "ERR(cmdOut)"},
      {"outrange", "outrange=12", {"011", "027", "99"}, "ERR(cmdOut)"},
      {"burnout",
       "burnout=5",
       {"011", "027", "131", "03-0000200", "04+0001200", "99"},
       "ERR(cmdBurnout)"},
      {"PAUSE",
       "PAUSE=FFFFFFFF",
       {"011", "027", "131", "03-0000200", "04+0001200", "053", "99"},
       "ERR(cmdPauseout)"},
      {"TC", "TC=a",
       Join({{"01A"},
             std::vector<std::string>(kLine3Settings.begin() + 1, kLine3Settings.end()),
             {"61", "99"}}),
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const TempFolder folder;
    const std::string path = folder.Path("odd.rzd");
    WriteBytes(path, Line3With(c.key, c.line));
    ProductionBench b("6121");
    FileTransferWindow window(b.link, b.run);
    b.Run(window, ChooseFile(path) + kDownload + (c.message ? "answer ok\n" : ""));
    EXPECT_EQ(b.Frames(), FramesOf(Join({{kStart, "60"}, c.sent})));
    if (c.message) {
      EXPECT_EQ(b.Messages(), std::vector<std::string>{c.message});
    } else {
      EXPECT_TRUE(b.Messages().empty());
    }
    EXPECT_EQ(b.run.SettingsWritten, c.message == nullptr);
  }
}

// Once "91" went through, every way out ends with "99", also after a refused
// table value or read-back; the table counts only when all 42 were taken.
TEST(FileTransferWindow, FailuresAfterProgrammingStartEndWithProgrammingEnd) {
  const struct {
    const char* name;
    std::vector<const char*> faults;
    std::vector<std::string> sent;  // after the settings
    std::vector<std::string> messages;
    bool tableWritten;
  } cases[] = {
      {"fifth table value refused",
       {"status=03:20:5", "status=03:20:6", "status=03:20:7"},
       Join({TableCommands(kFlowTable, 5), {"200004+0.100", "200004+0.100", "99"}}),
       {kIrregular, "ERR(TEST)"},
       false},
      {"read-back refused",
       {"status=03:61"},
       Join({TableCommands(kFlowTable, 42), {"61", "61", "61", "99"}}),
       {kIrregular},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProductionBench b("6150");
    for (const char* fault : c.faults) b.AddFault(fault);
    b.run.LastCoefficientFile = "earlier.coef";
    FileTransferWindow window(b.link, b.run);
    std::string script = ChooseFile(ModelFixturePath("rz6150_flow.rzf")) + kDownload;
    for (size_t i = 0; i < c.messages.size(); ++i) script += "answer ok\n";
    b.Run(window, script);
    EXPECT_EQ(b.Frames(), FramesOf(Join({{kStart, "60"}, kFlowSettings, c.sent})));
    EXPECT_EQ(b.Messages(), c.messages);
    EXPECT_FALSE(b.Programming());
    EXPECT_FALSE(b.run.SettingsWritten);
    EXPECT_EQ(b.run.UserCoefficientsWritten, c.tableWritten);
    EXPECT_EQ(b.run.LastCoefficientFile,
              c.tableWritten ? ModelFixturePath("rz6150_flow.rzf") : "earlier.coef");
  }
}

// A table value too long for a frame is never sent cut: the exchange refuses
// it, and the table fails there.
TEST(FileTransferWindow, TableValueTooLongForAFrameFailsTheTable) {
  const TempFolder folder;
  const std::string path = folder.Path("long.rzf");
  std::string text = ReadBytes(ModelFixturePath("rz6150_flow.rzf"));
  text.replace(text.find("coefx2=+0.050"), 13, "coefx2=+0.05000000000000000000001");
  WriteBytes(path, text);
  ProductionBench b("6150");
  FileTransferWindow window(b.link, b.run);
  b.Run(window, ChooseFile(path) + kDownload + "answer ok\nanswer ok\n");
  EXPECT_EQ(b.Frames(),
            FramesOf(Join({{kStart, "60"}, kFlowSettings, TableCommands(kFlowTable, 2), {"99"}})));
  EXPECT_EQ(b.Messages(),
            (std::vector<std::string>{"INADEQUATE RECEIVING DATA SIZE", "ERR(TEST)"}));
  EXPECT_FALSE(b.run.UserCoefficientsWritten);
}

// A set value & coefficient file gone between FILE and DOWNLOAD: its keys
// would read as 42 empty values; the table fails before anything of it goes.
TEST(FileTransferWindow, SetValueFileGoneBeforeDownload) {
  const TempFolder folder;
  const std::string path = folder.Path("flow.rzf");
  WriteBytes(path, ReadBytes(ModelFixturePath("rz6150_flow.rzf")));
  ProductionBench b("6150");
  FileTransferWindow window(b.link, b.run);
  b.platform.QueueScript(ChooseFile(path));
  b.platform.QueueCall([&](ui::HeadlessDialog&) { std::filesystem::remove(path); });
  b.Run(window, std::string(kDownload) + "answer ok\n");
  EXPECT_EQ(b.Frames(), FramesOf(Join({{kStart, "60"}, kFlowSettings, {"99"}})));
  EXPECT_EQ(b.Messages(), std::vector<std::string>{"FAILED IN OPENING FILE"});
}

// After a failed "91" or "60" the reopening rule is over: the "99" that ends
// the run, failing too, is tried three times on the open port, not with a
// reopened port and a new "91" each time.
TEST(FileTransferWindow, IdentificationEndsTheReopeningRuleWhateverItsOutcome) {
  {
    ProductionBench b("6121");
    b.AddFault("status=05:60");
    b.AddFault("status=05:99");
    FileTransferWindow window(b.link, b.run);
    b.Run(window, ChooseFile(ModelFixturePath("rz6121_line3.rzd")) + kDownload +
                      "answer ok\nanswer ok\nanswer ok\n");
    EXPECT_EQ(b.Codes(), (std::vector<std::string>{"91", "60", "91", "60", "91", "60", "91", "99",
                                                   "99", "99"}));
    EXPECT_EQ(b.Messages(), (std::vector<std::string>{kIrregular, kIrregular, "ERR(cmdGetModel)"}));
    EXPECT_EQ(b.link.CurrentModelNumber, 0);
  }
  {
    ProductionBench b("6121");
    b.AddFault("status=05:91");
    FileTransferWindow window(b.link, b.run);
    b.Run(window, ChooseFile(ModelFixturePath("rz6121_line3.rzd")) + kDownload + "answer ok\n");
    EXPECT_EQ(b.Codes(), std::vector<std::string>(6, "91"));  // no "99" without programming mode
    EXPECT_EQ(b.Messages(), std::vector<std::string>{kIrregular});
    EXPECT_EQ(b.link.CurrentModelNumber, 0);
  }
}

// A cancel between two exchanges: the steps after it do not run, "99" still
// goes once programming mode is on, one message, nothing marked written and
// the record left as it was.
TEST(FileTransferWindow, CancelEndsWithProgrammingEndAndMarksNothing) {
  const std::string line3 = ModelFixturePath("rz6121_line3.rzd");
  const std::string flow = ModelFixturePath("rz6150_flow.rzf");
  const struct {
    const char* unit;
    std::string file;
    int cancelAt;
    std::vector<std::string> sent;
    const char* message;
  } cases[] = {
      {"6121", line3, 1, {}, "CANCELLED AT STEP 1 OF 12"},
      {"6121", line3, 3, {kStart, "60", "99"}, "CANCELLED AT STEP 3 OF 12"},
      {"6121", line3, 12, Join({{kStart, "60"}, kLine3Settings, {"61", "99"}}),
       "CANCELLED AT STEP 12 OF 12"},
      // Steps 9 to 50 are the table: the cancel at 20 leaves 11 values written.
      {"6150", flow, 20,
       Join({{kStart, "60"}, kFlowSettings, TableCommands(kFlowTable, 11), {"99"}}),
       "CANCELLED AT STEP 20 OF 52"},
      {"6150", flow, 51,
       Join({{kStart, "60"}, kFlowSettings, TableCommands(kFlowTable, 42), {"99"}}),
       "CANCELLED AT STEP 51 OF 52"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    ProductionBench b(c.unit);
    FileTransferWindow window(b.link, b.run);
    b.Run(window, ChooseFile(c.file) + "cancel-at " + std::to_string(c.cancelAt) + "\n" +
                      kDownload + "answer ok\n");
    EXPECT_EQ(b.Frames(), FramesOf(c.sent));
    EXPECT_EQ(b.Messages(), std::vector<std::string>{c.message});
    EXPECT_FALSE(b.run.SettingsWritten);
    EXPECT_FALSE(b.run.UserCoefficientsWritten);
    EXPECT_TRUE(b.run.LastCoefficientFile.empty());
    // The record PREVIOUS repeats stays as it was (none here), even when "61"
    // answered before the cancel: it belongs with the written flags.
    EXPECT_TRUE(b.run.StoredSettings.model.empty());
    EXPECT_FALSE(b.Programming());
    EXPECT_EQ(b.link.CurrentModelNumber, 0);
  }
}

}  // namespace
}  // namespace norvane::tools::testing
