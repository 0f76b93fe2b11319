// PREVIOUS against the simulated conditioner: what it repeats after START
// with CONFIG, after TRANSFER and after a failed table, what it refuses, and
// what the user sees; the frames byte for byte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coef/linearisation_keys.h"
#include "model/sha256.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/files.h"
#include "tests/support/frames.h"
#include "tests/support/programmed_unit.h"

namespace norvane::app::testing {
namespace {

using norvane::testing::FrameOf;
using norvane::testing::FramesOf;
using norvane::testing::LinearisationFrames;
using norvane::testing::SampleLinearisationTable;
using norvane::testing::TempFolder;
using norvane::testing::WriteBytes;

const char kStart[] = "9158205820582058205820";
const char kIrregular[] = "IRREGULAR RESPONSE RECEIVED";

std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A 6150 set value & coefficient file: fixed 4-20 mA, and the sample table.
std::string SampleSetValueFile() {
  std::string text =
      "[set632x]\r\nmodule=6150\r\nTC=0\r\nADC=5\r\noutrange=4\r\nT_m0=-1000\r\nT_m100=9000\r\n"
      "burnout=0\r\nPAUSE=1\r\nPAUSEtime=7\r\nuser0data=0\r\nuserSdata=0\r\n";
  const LinearisationTable table = SampleLinearisationTable();
  for (size_t k = 0; k < table.size(); ++k) text += LinearisationKey(k) + "=" + table[k] + "\r\n";
  return text;
}

// The same 42 values as a coefficient text file: a line without a sign
// gains "+".
std::string SampleTextFile() {
  std::string text;
  for (const std::string& value : SampleLinearisationTable()) {
    text += (value[0] == '+' ? value.substr(1) : value) + "\n";
  }
  return text;
}

// The settings a factory-new unit of each line reports, as PREVIOUS repeats
// them after START and CONFIG left them unchanged.
const std::vector<std::string> k6121Settings = {"011",        "022", "131", "03+0000000",
                                                "04+0001000", "053", "070", "0802"};
const std::vector<std::string> k6150Settings = {"010",        "02B", "131", "03+0004000",
                                                "04+0020000", "070", "0802"};

class Previous : public ShellFixture {
 protected:
  // PREVIOUS on a main window of its own (where it starts disabled), after
  // the transcript is cleared.
  void RunPrevious(const std::string& after = "") {
    conditioner.Transcript().Clear();
    platform.QueueCall([](ui::HeadlessDialog& main) { main.Enable(1163, true); });
    Run("click 1163\n" + after);
  }
  void SetModel(const std::string& model) {
    conditioner.WithConditioner([&](sim::Conditioner& unit) { unit.SetModel(model); });
  }
  void AddFault(const std::string& text) { norvane::testing::AddFault(conditioner, text); }
  std::string Field(sim::RecordField field) {
    return conditioner.WithConditioner([&](sim::Conditioner& unit) { return unit.Field(field); });
  }
};

// CONFIG wrote the settings; PREVIOUS writes them again, and again into the
// next unit of the family, without touching what it repeats.
TEST_F(Previous, AfterStartAndConfigRepeatsTheSettingsIntoEachUnit) {
  windows = ProgramWindows();
  Run("click 1042\nexpect-window RZ6x21 CONFIGURATION DIALOG\nset 1024 -150\nclick 1134\nescape");
  ASSERT_TRUE(state.SettingsWritten);
  const std::vector<std::string> repeat =
      FramesOf(Join({{kStart, "60"},
                     {"011", "022", "131", "03-0000150", "04+0001000", "053", "070", "0802"},
                     {"99"}}));
  RunPrevious();
  EXPECT_EQ(Frames(), repeat);

  SetModel("6321");  // the next unit: factory-new
  ASSERT_EQ(Field(sim::RecordField::kZeroPoint), "+0000000");
  RunPrevious();
  EXPECT_EQ(Frames(), repeat);
  EXPECT_EQ(Field(sim::RecordField::kZeroPoint), "-0000150");
  EXPECT_TRUE(platform.Messages().empty()) << ::testing::PrintToString(platform.Messages());
  EXPECT_TRUE(state.SettingsWritten);
  EXPECT_FALSE(state.UserCoefficientsWritten);
  EXPECT_TRUE(PortClosed());
}

// TRANSFER of a set value & coefficient file: PREVIOUS repeats the unit's
// read-back and the file's table, read through its keys.
TEST_F(Previous, AfterTransferRepeatsTheReadBackAndTheTable) {
  const TempFolder folder;
  const std::string path = folder.Path("sample.rzf");
  WriteBytes(path, SampleSetValueFile());
  SetModel("6150");
  windows = ProgramWindows();
  Run("click 1155\nclick 1157\nfile " + path + "\nclick 1158\nescape");
  ASSERT_TRUE(state.SettingsWritten);
  ASSERT_EQ(state.LastCoefficientFile, path);

  RunPrevious();
  // The read-back, not the file: the unit's output range "1" is repeated.
  std::vector<std::string> expected =
      FramesOf({kStart, "60", "010", "025", "131", "03-0001000", "04+0009000", "071", "0807"});
  for (const std::string& frame : LinearisationFrames(SampleLinearisationTable(), 42)) {
    expected.push_back(frame);
  }
  expected.push_back(FrameOf("99"));
  EXPECT_EQ(Frames(), expected);
  EXPECT_TRUE(platform.Messages().empty()) << ::testing::PrintToString(platform.Messages());
}

// A table the unit did not take whole is not repeated: TRANSFER left
// neither the table's flag nor its file, and PREVIOUS repeats the settings
// of CONFIG alone.
TEST_F(Previous, AfterAFailedTableRepeatsNoTable) {
  const TempFolder folder;
  const std::string path = folder.Path("sample.rzf");
  WriteBytes(path, SampleSetValueFile());
  SetModel("6150");
  windows = ProgramWindows();
  Run("click 1042\nclick 1177\nescape");
  ASSERT_TRUE(state.SettingsWritten);
  for (const char* fault : {"status=03:20:3", "status=03:20:4", "status=03:20:5"}) {
    AddFault(fault);
  }
  Run("click 1155\nclick 1157\nfile " + path + "\nclick 1158\nanswer ok\nanswer ok\nescape");
  EXPECT_EQ(platform.Messages(), (std::vector<std::string>{kIrregular, "ERR(TEST)"}));
  EXPECT_FALSE(state.UserCoefficientsWritten);
  EXPECT_TRUE(state.LastCoefficientFile.empty());

  RunPrevious();
  EXPECT_EQ(Frames(), FramesOf(Join({{kStart, "60"}, k6150Settings, {"99"}})));
}

// What the repeat sends follows the stored record and the flags: nothing but
// the identification and the end without a flag, no "13" for a fixed
// output, no "05" for the 6150, the table only for the 6150/6350.
TEST_F(Previous, SendsWhatTheStoredStateAsksFor) {
  const TempFolder folder;
  const std::string table = folder.Path("table.coef");
  WriteBytes(table, SampleTextFile());
  const struct {
    const char* name;
    const char* unit;
    bool settings;
    bool coefficients;
    const char* outputRange;  // nullptr: as the unit reported it
    std::vector<std::string> sent;
  } cases[] = {
      {"neither flag", "6121", false, false, nullptr, {}},
      {"6121 with a fixed voltage output",
       "6121",
       true,
       false,
       "0",
       {"011", "022", "03+0000000", "04+0001000", "053", "070", "0802"}},
      {"6121, output 0 - 5V",
       "6121",
       true,
       false,
       "2",
       {"011", "022", "132", "03+0000000", "04+0001000", "053", "070", "0802"}},
      {"6150 with a fixed current output",
       "6150",
       true,
       false,
       "4",
       {"010", "02B", "03+0004000", "04+0020000", "070", "0802"}},
      {"6150, table alone", "6150", false, true, nullptr, {}},  // the table follows
      {"6121 ignores a table", "6121", false, true, nullptr, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetModel(c.unit);
    Run("click 1042");  // no window registered: the record alone
    state.SettingsWritten = c.settings;
    state.UserCoefficientsWritten = c.coefficients;
    state.LastCoefficientFile = c.coefficients ? table : "";
    state.LastCoefficientFileLayout = CoefficientFileLayout::kTextFile;
    if (c.outputRange) state.StoredSettings.outputRange = c.outputRange;
    RunPrevious();
    std::vector<std::string> expected = FramesOf(Join({{kStart, "60"}, c.sent}));
    if (c.coefficients && std::string(c.unit) == "6150") {
      for (const std::string& frame : LinearisationFrames(SampleLinearisationTable(), 42)) {
        expected.push_back(frame);
      }
    }
    expected.push_back(FrameOf("99"));
    EXPECT_EQ(Frames(), expected);
    EXPECT_TRUE(platform.Messages().empty()) << ::testing::PrintToString(platform.Messages());
  }
}

// The table is read the way it was read when it was written: a coefficient
// text file whatever its name, the keys of a set value & coefficient file
// whatever the case of its extension.
TEST_F(Previous, ReadsTheTableTheWayItWasRead) {
  const TempFolder folder;
  const struct {
    const char* name;
    std::string content;
    CoefficientFileLayout layout;
  } cases[] = {
      {"text.rzf", SampleTextFile(), CoefficientFileLayout::kTextFile},
      {"KEYS.RZF", SampleSetValueFile(), CoefficientFileLayout::kSetValueKeys},
      {"keys.txt", SampleSetValueFile(), CoefficientFileLayout::kSetValueKeys},
  };
  SetModel("6150");
  Run("click 1042");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(folder.Path(c.name), c.content);
    state.UserCoefficientsWritten = true;
    state.LastCoefficientFile = folder.Path(c.name);
    state.LastCoefficientFileLayout = c.layout;
    RunPrevious();
    std::vector<std::string> expected = FramesOf({kStart, "60"});
    for (const std::string& frame : LinearisationFrames(SampleLinearisationTable(), 42)) {
      expected.push_back(frame);
    }
    expected.push_back(FrameOf("99"));
    EXPECT_EQ(Frames(), expected);
  }
  EXPECT_TRUE(platform.Messages().empty()) << ::testing::PrintToString(platform.Messages());
}

// A set value & coefficient file gone since: its keys would read as 42 empty
// values and send 42 bare codes over the unit's table.
TEST_F(Previous, TableFileThatNoLongerOpensSendsNoTable) {
  const TempFolder folder;
  SetModel("6150");
  Run("click 1042");
  state.SettingsWritten = true;
  state.UserCoefficientsWritten = true;
  state.LastCoefficientFileLayout = CoefficientFileLayout::kSetValueKeys;
  state.LastCoefficientFile = folder.Path("gone.rzf");
  RunPrevious("answer ok");
  EXPECT_EQ(Frames(), FramesOf(Join({{kStart, "60"}, k6150Settings, {"99"}})));
  EXPECT_EQ(platform.Messages(), std::vector<std::string>{"FAILED IN OPENING FILE"});
}

// A unit of another family, or a "60" answer too short to name one: only
// "91", "60" and "99".
TEST_F(Previous, UnitOfAnotherFamilyGetsNothingWritten) {
  for (const bool shortAnswer : {false, true}) {
    SCOPED_TRACE(shortAnswer ? "short answer" : "6150 unit");
    SetModel("6121");
    Run("click 1042");
    state.SettingsWritten = true;
    if (shortAnswer) {
      conditioner.AddFault(sim::FaultRule{sim::FaultKind::kStatus, "60", 1, "00"});
    } else {
      SetModel("6150");
    }
    RunPrevious("answer ok");
    EXPECT_EQ(Frames(), FramesOf({kStart, "60", "99"}));
    EXPECT_EQ(platform.Messages().back(), "INCORRECT CONDITIONER TYPE NO.");
    EXPECT_EQ(platform.Reasons().back(),
              std::string("the previous configuration is for a 6121-A01; ") +
                  (shortAnswer ? "the unit names no model."
                               : "the unit is a 6150-A01, of the 6150/6350 line."));
    EXPECT_TRUE(state.SettingsWritten);
  }
}

TEST_F(Previous, StoredCodeOutsideItsTableFailsItsStep) {
  Run("click 1042");
  state.SettingsWritten = true;
  state.StoredSettings.inputRange = "";
  RunPrevious("answer ok");
  EXPECT_EQ(Frames(), FramesOf({kStart, "60", "011", "99"}));
  EXPECT_EQ(platform.Messages(), std::vector<std::string>{"ERR(cmdRange)"});
}

// After a failed "60" the reopening rule is over: the "99" that ends the
// repeat is tried three times without reopening and starting programming.
TEST_F(Previous, FailedModelRequestEndsTheReopeningRule) {
  Run("click 1042");
  state.SettingsWritten = true;
  AddFault("status=05:60");
  AddFault("status=05:99");
  RunPrevious("answer ok\nanswer ok\nanswer ok");
  EXPECT_EQ(Codes(),
            (std::vector<std::string>{"91", "60", "91", "60", "91", "60", "91", "99", "99", "99"}));
  EXPECT_EQ(platform.Messages(),
            (std::vector<std::string>{kIrregular, kIrregular, "ERR(cmdGetModel)"}));
  EXPECT_EQ(link.CurrentModelNumber, 0);
}

TEST_F(Previous, CancelSendsTheEndAndOneMessage) {
  Run("click 1042");
  state.SettingsWritten = true;
  RunPrevious("cancel-at 4\nanswer ok");
  EXPECT_EQ(Frames(), FramesOf({kStart, "60", "011", "99"}));
  EXPECT_EQ(platform.Messages(), std::vector<std::string>{"CANCELLED AT STEP 4 OF 11"});
  EXPECT_TRUE(Saw("progress end: PREVIOUS CONFIGURATION, cancelled at step 4 of 11"));
}

// Every repeat that began leaves one row: the table's file when the table is
// repeated, and no serial, since PREVIOUS reads no record back.
TEST_F(Previous, EachRepeatLeavesOneAuditRow) {
  const TempFolder folder;
  const std::string table = folder.Path("table.coef");
  WriteBytes(table, SampleTextFile());
  const struct {
    const char* name;
    const char* unit;      // the unit the record comes from
    const char* nextUnit;  // the unit PREVIOUS writes into
    bool repeatsTable;
    std::string script;  // after the click
    const char* result;
    const char* step;
  } cases[] = {
      {"settings", "6121", "6321", false, "", "ok", ""},
      {"settings and table", "6150", "6150", true, "", "ok", ""},
      {"cancelled", "6121", "6121", false, "cancel-at 4\nanswer ok", "cancelled", "4 of 11"},
      {"unit of another line", "6121", "6150", false, "answer ok", "failed",
       "2 of 11 INCORRECT CONDITIONER TYPE NO."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetModel(c.unit);
    Run("click 1042");
    state.SettingsWritten = true;
    state.UserCoefficientsWritten = c.repeatsTable;
    state.LastCoefficientFile = c.repeatsTable ? table : "";
    SetModel(c.nextUnit);
    audit.rows.clear();
    RunPrevious(c.script);

    ASSERT_EQ(audit.rows.size(), 1u) << ::testing::PrintToString(audit.rows);
    const AuditRow& row = audit.rows[0];
    EXPECT_EQ(row.operation, "PREVIOUS CONFIGURATION");
    EXPECT_EQ(row.result, c.result);
    EXPECT_EQ(row.step, c.step);
    EXPECT_EQ(row.port, conditioner.DevicePath());
    EXPECT_EQ(row.model, std::string(c.unit) + "-A01");
    EXPECT_EQ(row.serial, "");
    EXPECT_EQ(row.files,
              c.repeatsTable ? std::vector<std::string>{table} : std::vector<std::string>{});
    EXPECT_EQ(row.sha256, c.repeatsTable ? std::vector<std::string>{Sha256Hex(SampleTextFile())}
                                         : std::vector<std::string>{});
  }
}

// A port that will not open: the message, the port closed, the main window
// still there; PREVIOUS works on the right port afterwards.
TEST_F(Previous, PortThatWillNotOpenLeavesTheMainWindowUsable) {
  Run("click 1042");
  state.SettingsWritten = true;
  conditioner.Transcript().Clear();
  platform.QueueCall([](ui::HeadlessDialog& main) { main.Enable(1163, true); });
  Run("set 1137 /dev/norvane-no-such-port\nclick 1163\nanswer ok\n"
      "expect-message FAILED IN OPENING COM PORT\nexpect-window Norvane_V110\n"
      "select 1137 0\nclick 1163\nexpect-window Norvane_V110");
  EXPECT_EQ(platform.Messages(), std::vector<std::string>{"FAILED IN OPENING COM PORT"});
  EXPECT_EQ(Frames(), FramesOf(Join({{kStart, "60"}, k6121Settings, {"99"}})));
  EXPECT_EQ(audit.rows.size(), 1u);  // the repeat that ran, not the one refused a port
  EXPECT_TRUE(PortClosed());
}

}  // namespace
}  // namespace norvane::app::testing
