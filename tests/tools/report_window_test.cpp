// The configuration report (UPLOAD) against the simulated conditioner: the
// report of a unit of each model line, line by line; what crossed the line;
// failed reads; SAVE into configuration and set value & coefficient files,
// read back through FILE > OPEN of the configuration window.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/frames.h"
#include "tests/tools/service_window_fixture.h"
#include "tools/configuration_report.h"

namespace norvane::tools::testing {
namespace {

using norvane::testing::ReadBytes;
using norvane::testing::TempFolder;
using sim::RecordField;

const char kIrregular[] = "IRREGULAR RESPONSE RECEIVED";

const std::vector<std::string> kIdentification = {
    "Model : ", "Hardware version : 110", "Software version : 205", "Serial Number : 124001", ""};

// The table of a new 6150/6350, after the report and an empty line.
const std::vector<std::string> kFactoryTable = {
    "",
    "       X           Y   ",
    "01: -1.000    +0.000",
    "02: -0.900    +0.050",
    "03: -0.800    +0.100",
    "04: -0.700    +0.150",
    "05: -0.600    +0.200",
    "06: -0.500    +0.250",
    "07: -0.400    +0.300",
    "08: -0.300    +0.350",
    "09: -0.200    +0.400",
    "10: -0.100    +0.450",
    "11: +0.000    +0.500",
    "12: +0.100    +0.550",
    "13: +0.200    +0.600",
    "14: +0.300    +0.650",
    "15: +0.400    +0.700",
    "16: +0.500    +0.750",
    "17: +0.600    +0.800",
    "18: +0.700    +0.850",
    "19: +0.800    +0.900",
    "20: +0.900    +0.950",
    "21: +1.000    +1.000",
};

// Identification of a unit of `model` as the simulator makes it, then `lines`.
std::vector<std::string> Report(const std::string& model, std::vector<std::string> lines,
                                const std::vector<std::string>& table = {}) {
  std::vector<std::string> all = kIdentification;
  all[0] += model + " -A01";
  all.insert(all.end(), lines.begin(), lines.end());
  all.insert(all.end(), table.begin(), table.end());
  return all;
}

using FieldTexts = std::vector<std::pair<RecordField, std::string>>;

// A unit of `model`, with a fixed output when `fixedOutput` names one.
// `fields` change after the shell has read its record, so that the
// configuration window shows the unit as it was and the report the change.
struct Unit {
  std::string model;
  FieldTexts fields;
  char fixedOutput = '\0';
};

// UPLOAD in the configuration window of `unit` with `faults`; `answers` for
// the message boxes on opening.
Opened OpenReport(const Unit& unit, const std::vector<std::string>& faults = {},
                  const std::string& answers = "") {
  Bench b;
  b.Connect(unit.model, [&unit](sim::Conditioner& conditioner) {
    if (unit.fixedOutput != '\0') conditioner.SetFixedOutput(unit.fixedOutput);
  });
  if (::testing::Test::HasFatalFailure()) return {};
  b.device->WithConditioner([&unit](sim::Conditioner& conditioner) {
    for (const auto& [field, text] : unit.fields) EXPECT_TRUE(conditioner.SetField(field, text));
  });
  return OpenServiceWindow(b, 1179, "CONFIGURATION INFOMATION", faults, answers);
}

TEST(ConfigurationReport, OneUnitOfEachModelLine) {
  const struct {
    Unit unit;
    std::vector<std::string> report;
    std::vector<std::string> commands;
  } cases[] = {
      {{"6150",
        {{RecordField::kSensorType, "F"},
         {RecordField::kInputRange, "0"},
         {RecordField::kZeroPoint, "-0001000"},
         {RecordField::kPauseOutput, "1"},
         {RecordField::kPauseTime, "15"},
         {RecordField::kUserZero, "-0012"},
         {RecordField::kUserSpan, "+0034"}}},
       Report("6150",
              {"LINEARIZER: OFF", "INPUT RANGE: 500mA", "OUTPUT RANGE: 1 - 5V",
               "INPUT 0      0%: -0001000", "INPUT SPAN 100%: +0020000", "@PAUSE, KEEP OUTPUT: UP",
               "@PAUSE, OUTPUT TRANSIENT TIME: 15", "USER ZERO: -0012", "USER SPAN: +0034"},
              kFactoryTable),
       {"61", "63"}},
      // The 6150's pair: linearizer, its ranges, no burn-out, the table.
      {{"6350", {{RecordField::kInputRange, "2"}}},
       Report(
           "6350",
           {"LINEARIZER: ON", "INPUT RANGE: 2V", "OUTPUT RANGE: 1 - 5V",
            "INPUT 0      0%: +0004000", "INPUT SPAN 100%: +0020000", "@PAUSE, KEEP OUTPUT: HOLD",
            "@PAUSE, OUTPUT TRANSIENT TIME: 02", "USER ZERO: +0000", "USER SPAN: +0000"},
           kFactoryTable),
       {"61", "63"}},
      {{"6121", {{RecordField::kPauseOutput, "2"}, {RecordField::kBurnout, "2"}}},
       Report("6121",
              {"SENSOR TYPE: K", "INPUT RANGE: 80mV", "OUTPUT RANGE: 1 - 5V",
               "INPUT 0      0%: +0000000", "INPUT SPAN 100%: +0001000",
               "@BURN-OUT, KEEP OUTPUT: OFF-DOWN", "@PAUSE, KEEP OUTPUT: DOWN",
               "@PAUSE, OUTPUT TRANSIENT TIME: 02", "USER ZERO: +0000", "USER SPAN: +0000"}),
       {"61"}},
      // A fixed 4-20 mA output.
      {{"6122", {}, '4'},
       Report("6122",
              {"SENSOR TYPE: Pt100 (ITS-90)", "INPUT RANGE: 640mV", "OUTPUT RANGE: 4 - 20mA(Fixed)",
               "INPUT 0      0%: +0000000", "INPUT SPAN 100%: +0000200",
               "@BURN-OUT, KEEP OUTPUT: UP", "@PAUSE, KEEP OUTPUT: HOLD",
               "@PAUSE, OUTPUT TRANSIENT TIME: 02", "USER ZERO: +0000", "USER SPAN: +0000"}),
       {"61"}},
      // A fixed voltage output.
      {{"6323", {{RecordField::kInputRange, "7"}, {RecordField::kOutputRange, "3"}}},
       Report("6323",
              {"SENSOR TYPE: uVSCALE", "INPUT RANGE: 2.56V", "OUTPUT RANGE: 0 - 10V",
               "INPUT 0      0%: +0000000", "INPUT SPAN 100%: +0009000",
               "@BURN-OUT, KEEP OUTPUT: UP", "@PAUSE, KEEP OUTPUT: HOLD",
               "@PAUSE, OUTPUT TRANSIENT TIME: 02", "USER ZERO: +0000", "USER SPAN: +0000"}),
       {"61"}},
      {{"6123", {{RecordField::kSensorType, "0"}}, '0'},
       Report("6123",
              {"SENSOR TYPE: USER COEFFICIENT", "INPUT RANGE: 20mV", "OUTPUT RANGE: Voltage(Fixed)",
               "INPUT 0      0%: +0000000", "INPUT SPAN 100%: +0009000",
               "@BURN-OUT, KEEP OUTPUT: UP", "@PAUSE, KEEP OUTPUT: HOLD",
               "@PAUSE, OUTPUT TRANSIENT TIME: 02", "USER ZERO: +0000", "USER SPAN: +0000"}),
       {"61"}},
      // No burn-out line; an output range code outside the tables.
      {{"6124", {{RecordField::kOutputRange, "7"}}},
       Report("6124", {"SENSOR TYPE: uVSCALE", "INPUT RANGE: 16mA", "Output Range: 7",
                       "INPUT 0      0%: +0004000", "INPUT SPAN 100%: +0020000",
                       "@PAUSE, KEEP OUTPUT: HOLD", "@PAUSE, OUTPUT TRANSIENT TIME: 02",
                       "USER ZERO: +0000", "USER SPAN: +0000"}),
       {"61"}},
      {{"6324", {{RecordField::kInputRange, "3"}, {RecordField::kSensorType, "E"}}},
       Report("6324", {"SENSOR TYPE: Pt50 (IPTS-68)", "INPUT RANGE: 4V", "OUTPUT RANGE: 1 - 5V",
                       "INPUT 0      0%: +0004000", "INPUT SPAN 100%: +0020000",
                       "@PAUSE, KEEP OUTPUT: HOLD", "@PAUSE, OUTPUT TRANSIENT TIME: 02",
                       "USER ZERO: +0000", "USER SPAN: +0000"}),
       {"61"}},
      // Codes outside the tables are shown as they came.
      {{"6322",
        {{RecordField::kSensorType, "D"},
         {RecordField::kInputRange, "9"},
         {RecordField::kBurnout, "9"},
         {RecordField::kPauseOutput, "5"},
         {RecordField::kOutputRange, "a"}}},
       Report("6322",
              {"SENSOR TYPE: JPt100 (IPTS-68)", "INPUT RANGE: 9", "Output Range: a",
               "INPUT 0      0%: +0000000", "INPUT SPAN 100%: +0000200",
               "@BURN-OUT, KEEP OUTPUT: 9", "@PAUSE, KEEP OUTPUT: 5",
               "@PAUSE, OUTPUT TRANSIENT TIME: 02", "USER ZERO: +0000", "USER SPAN: +0000"}),
       {"61"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit.model);
    const Opened opened = OpenReport(c.unit);
    EXPECT_EQ(Lines(opened.text), c.report);
    EXPECT_EQ(opened.frames, FramesOf(c.commands));
    EXPECT_TRUE(opened.messages.empty()) << ::testing::PrintToString(opened.messages);
  }
}

// The identification comes from the answer, the report's kind from the
// record: a 6150 record gets the table even when the answer names another
// model.
TEST(ConfigurationReport, IdentificationFromTheAnswerAndKindFromTheRecord) {
  Bench b;
  ASSERT_NO_FATAL_FAILURE(b.Connect("6150"));
  b.device->WithConditioner([](sim::Conditioner& unit) {
    ASSERT_TRUE(unit.SetField(RecordField::kModel, "6121XY-9"));
    ASSERT_TRUE(unit.SetField(RecordField::kHardwareVersion, "3A1"));
    ASSERT_TRUE(unit.SetField(RecordField::kSoftwareVersion, "042"));
    ASSERT_TRUE(unit.SetField(RecordField::kSerialNumber, "Z00042"));
  });
  std::string text;
  b.Queue("click 1179\n");
  QueueTextOf(b, 1135, text);
  b.Queue("click 1\nclick 2\n");
  RunRegisteredConfigWindow(b);
  const std::vector<std::string> lines = Lines(text);
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6),
            (std::vector<std::string>{"Model : 6121 XY-9", "Hardware version : 3A1",
                                      "Software version : 042", "Serial Number : Z00042", "",
                                      "LINEARIZER: ON"}));
  EXPECT_EQ(lines.size(), 14u + kFactoryTable.size());
  EXPECT_EQ(b.run.StoredSettings.model, "6150-A01");  // the record stays as it was
}

// A failed read shows the exchange's message and "ERR(TEST)", and no report:
// not even the part read before a failed "63".
TEST(ConfigurationReport, FailedReadLeavesTheReportEmpty) {
  const struct {
    const char* model;
    const char* fault;
    std::vector<std::string> commands;
  } cases[] = {
      {"6121", "status=03:61", {"61", "61", "61"}},
      {"6150", "status=03:63", {"61", "63", "63", "63"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    const Opened opened = OpenReport(Unit{c.model, {}}, {c.fault}, "answer ok\nanswer ok\n");
    EXPECT_EQ(opened.text, "");
    EXPECT_EQ(opened.frames, FramesOf(c.commands));
    EXPECT_EQ(opened.messages, (std::vector<std::string>{kIrregular, "ERR(TEST)"}));
  }
}

// The report is text in columns: read-only, fixed-width font.
TEST(ConfigurationReport, ShownReadOnlyInAFixedWidthFont) {
  Bench b;
  ASSERT_NO_FATAL_FAILURE(b.Connect("6124"));
  b.Queue("click 1179\ndump\nclick 1\nclick 2\n");
  RunRegisteredConfigWindow(b);
  bool seen = false;
  for (const std::string& line : b.platform.Transcript()) {
    if (line.rfind("dump: 1135 multiedit", 0) != 0) continue;
    seen = true;
    EXPECT_NE(line.find(" readonly=1"), std::string::npos) << line;
    EXPECT_NE(line.find(" font=fixed"), std::string::npos) << line;
  }
  EXPECT_TRUE(seen);
}

// Answers cut short: every field shows what arrived, nothing past the end is
// read, and the lines stay in place.
TEST(ConfigurationReportText, ShortAnswersShowWhatTheyHave) {
  EXPECT_EQ(
      Lines(FormatConfigurationReport("61006121-A0", ReportModel::kOther)),
      (std::vector<std::string>{
          "Model : 6121 -A0", "Hardware version : ", "Software version : ", "Serial Number : ", "",
          "SENSOR TYPE: ", "INPUT RANGE: ", "Output Range: ", "INPUT 0      0%: ",
          "INPUT SPAN 100%: ", "@BURN-OUT, KEEP OUTPUT: ", "@PAUSE, KEEP OUTPUT: ",
          "@PAUSE, OUTPUT TRANSIENT TIME: ", "USER ZERO: ", "USER SPAN: "}));
  EXPECT_EQ(Lines(FormatConfigurationReport("61", ReportModel::kLinearised))[0], "Model :  ");
  const std::vector<std::string> table = Lines(FormatLinearisationTable("6300-1.000+0.000-0.9"));
  ASSERT_EQ(table.size(), 22u);
  EXPECT_EQ(table[1], "01: -1.000    +0.000");
  EXPECT_EQ(table[2], "02: -0.9    ");
  EXPECT_EQ(table[21], "21:     ");
}

// ---- SAVE ------------------------------------------------------------------

const char kSetValueFilter[] =
    "CONFIGURATION FILE(*.rzd)|*.rzd|;SET VALUE & COEFFICIENT FILE(*.rzf)|*.rzf||";
const char kReportFilter[] = "CONFIGURATION FILE(*.rzd)|*.rzd||";

// Settings unlike any unit's factory settings, and the file keys SAVE makes
// of them: the answer's characters unchanged.
const FieldTexts kSavedFields = {
    {RecordField::kSensorType, "F"},       {RecordField::kInputRange, "9"},
    {RecordField::kOutputRange, "2"},      {RecordField::kZeroPoint, "-0001000"},
    {RecordField::kSpanPoint, "+0002000"}, {RecordField::kBurnout, "0"},
    {RecordField::kPauseOutput, "1"},      {RecordField::kPauseTime, "15"},
    {RecordField::kUserZero, "-0012"},     {RecordField::kUserSpan, "+0034"},
};

std::string SavedSettings(const std::string& module) {
  return "[set632x]\r\nmodule=" + module +
         "\r\nTC=F\r\nADC=9\r\noutrange=2\r\nT_m0=-0001000\r\nT_m100=+0002000\r\n"
         "burnout=0\r\nPAUSE=1\r\nPAUSEtime=15\r\nuser0data=-0012\r\nuserSdata=+0034\r\n";
}

std::string SavedTable(const LinearisationTable& table) {
  std::string text;
  for (std::size_t k = 0; k < table.size(); ++k) {
    char key[32];
    std::snprintf(key, sizeof key, "coef%c%zu=", k % 2 == 0 ? 'x' : 'y', k / 2 + 1);
    text += key + table[k] + "\r\n";
  }
  return text;
}

// A unit of `model` whose settings and table change after START.
void ConnectChanged(Bench& b, const std::string& model) {
  ASSERT_NO_FATAL_FAILURE(b.Connect(model));
  b.device->WithConditioner([](sim::Conditioner& unit) {
    for (const auto& [field, text] : kSavedFields) ASSERT_TRUE(unit.SetField(field, text));
    const LinearisationTable table = norvane::testing::SampleLinearisationTable();
    for (std::size_t k = 0; k < table.size(); ++k) {
      unit.Table().SetValue(static_cast<int>(k), table[k]);
    }
  });
}

// The transcript lines of the save dialogs.
std::vector<std::string> SaveDialogs(const Bench& b) {
  std::vector<std::string> dialogs;
  for (const std::string& line : b.platform.Transcript()) {
    if (line.rfind("file save: ", 0) == 0) dialogs.push_back(line);
  }
  return dialogs;
}

// SAVE writes what the conditioner answers, then FILE > OPEN of the
// configuration window shows it (and sends the table of an .rzf file).
TEST(ReportSave, FilesOfEachKindOpenAgainInTheConfigurationWindow) {
  TempFolder folder;
  const LinearisationTable table = norvane::testing::SampleLinearisationTable();
  const struct {
    const char* model;
    const char* file;
    const char* filter;
    std::vector<std::string> saveCommands;  // after the report's own "61" (and "63")
    bool withTable;
  } cases[] = {
      {"6150", "unit.rzf", kSetValueFilter, {"61", "63"}, true},
      {"6350", "unit.rzf", kSetValueFilter, {"61", "63"}, true},
      {"6150", "unit.rzd", kSetValueFilter, {"61"}, false},
      {"6150", "unit.RZF", kSetValueFilter, {"61"}, false},  // the extension in capitals
      {"6124", "unit.rzd", kReportFilter, {"61"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.file);
    Bench b;
    ASSERT_NO_FATAL_FAILURE(ConnectChanged(b, c.model));
    const std::string path = folder.Path(c.file);
    std::vector<std::string> shown;
    b.Queue("click 1179\nclick 1180\nfile " + path + "\nclick 1\nmenu 32771\nfile " + path + "\n");
    b.Inspect([&shown](ui::HeadlessDialog& d) {
      for (const int id : {1024, 1025, 1035, 1036, 1037}) shown.push_back(d.Text(id));
      shown.push_back(std::to_string(d.CheckedRadio(1000, 1015)));
    });
    b.Queue("click 2\n");
    RunRegisteredConfigWindow(b);

    EXPECT_EQ(ReadBytes(path), SavedSettings(c.model) + (c.withTable ? SavedTable(table) : ""));
    EXPECT_EQ(SaveDialogs(b),
              std::vector<std::string>{"file save: " + std::string(c.filter) + " -> " + path});
    std::vector<std::string> frames = FramesOf({"61", "63"});
    frames.resize(c.withTable || std::string(c.model) != "6124" ? 2 : 1);
    for (const std::string& frame : FramesOf(c.saveCommands)) frames.push_back(frame);
    if (c.withTable) {
      for (const std::string& frame : norvane::testing::LinearisationFrames(table, 42)) {
        frames.push_back(frame);
      }
    }
    EXPECT_EQ(b.Frames(), frames);
    EXPECT_EQ(shown, (std::vector<std::string>{"-1000", "2000", "15", "-12", "34", "1015"}));
    EXPECT_TRUE(b.Messages().empty()) << ::testing::PrintToString(b.Messages());
    EXPECT_EQ(b.run.StoredSettings.sensorType, std::string(c.model) == "6124" ? "F" : "0");
  }
}

// Nothing but the conditioner's answer goes into a file: a failed "61"
// writes nothing, a failed "63" no table keys, and a file that cannot be
// written says so.
TEST(ReportSave, FailuresWriteNothingTheConditionerDidNotAnswer) {
  TempFolder folder;
  const struct {
    const char* name;
    const char* file;
    const char* fault;  // added once the report is open
    std::string answers;
    std::vector<std::string> messages;
    bool dialog;
    std::vector<std::string> commands;  // after the report's "61" and "63"
    std::string saved;
  } cases[] = {
      {"61 refused",
       "unit.rzf",
       "status=03:61",
       "answer ok\nanswer ok\n",
       {kIrregular, "ERR(TEST)"},
       false,
       {"61", "61", "61"},
       ""},
      {"63 refused",
       "unit.rzf",
       "status=03:63",
       "answer ok\nanswer ok\n",
       {kIrregular, "ERR(TEST)"},
       true,
       {"61", "63", "63", "63"},
       SavedSettings("6150")},
      {"folder missing",
       "missing/unit.rzf",
       "",
       "answer ok\n",
       {"FAILED IN SAVING FILE"},
       true,
       {"61"},
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    ASSERT_NO_FATAL_FAILURE(ConnectChanged(b, "6150"));
    const std::string path = folder.Path(c.file);
    std::filesystem::remove(path);
    b.Queue("click 1179\n");
    if (*c.fault != '\0') b.Inspect([&](ui::HeadlessDialog&) { b.AddFault(c.fault); });
    b.Queue("click 1180\n" + std::string(c.dialog ? "file " + path + "\n" : "") + c.answers +
            "click 1\nclick 2\n");
    RunRegisteredConfigWindow(b);

    EXPECT_EQ(b.Messages(), c.messages);
    EXPECT_EQ(SaveDialogs(b).size(), c.dialog ? 1u : 0u);
    std::vector<std::string> frames = FramesOf({"61", "63"});
    for (const std::string& frame : FramesOf(c.commands)) frames.push_back(frame);
    EXPECT_EQ(b.Frames(), frames);
    EXPECT_EQ(ReadBytes(path), c.saved);
  }
}

// A unit without a table writes none, whatever the name says.
TEST(ReportSave, OnlyThe6150LineSavesATable) {
  TempFolder folder;
  Bench b;
  ASSERT_NO_FATAL_FAILURE(ConnectChanged(b, "6121"));
  const std::string path = folder.Path("unit.rzf");
  b.Queue("click 1179\nclick 1180\nfile " + path + "\nclick 1\nclick 2\n");
  RunRegisteredConfigWindow(b);
  EXPECT_EQ(ReadBytes(path), SavedSettings("6121"));
  EXPECT_EQ(b.Frames(), FramesOf({"61", "61"}));
  EXPECT_EQ(SaveDialogs(b),
            std::vector<std::string>{"file save: " + std::string(kReportFilter) + " -> " + path});
}

}  // namespace
}  // namespace norvane::tools::testing
