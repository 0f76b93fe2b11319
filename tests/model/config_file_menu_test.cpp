// FILE > OPEN and FILE > SAVE of the configuration windows against the
// simulated conditioner: what the files hold (byte for byte), what the window
// shows, what crossed the line (OPEN writes nothing but an .rzf table), and
// the messages in order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "model/config_file.h"
#include "tests/app/shell_fixture.h"
#include "tests/model/config_window_fixture.h"
#include "tests/model/file_test_support.h"

namespace norvane::model::testing {
namespace {

using sim::RecordField;
using testing_files::FixturePath;
using testing_files::ReadBytes;
using testing_files::TempFolder;
using testing_files::WriteBytes;

const char kTimePrompt[] = "Enter an integer between 0 and 60.";
const char kNotANumberPrompt[] = "Enter an integer.";
const char kIrregular[] = "IRREGULAR RESPONSE RECEIVED";
const char kSetValueFilter[] =
    "CONFIGURATION FILE(*.rzd)|*.rzd|;SET VALUE & COEFFICIENT FILE(*.rzf)|*.rzf||";
const char kConfigurationFilter[] = "CONFIGURATION FILE?(*.rzd)|*.rzd||";

std::string Open(const std::string& path) {
  return "menu 32771\nfile " + path + "\n";
}
std::string Save(const std::string& path) {
  return "menu 32772\nfile " + path + "\n";
}
std::string Click(int id) {
  return "click " + std::to_string(id) + "\n";
}
std::string Type(int id, const std::string& text) {
  return "set " + std::to_string(id) + " " + text + "\n";
}

// A file as SAVE writes it into a new file.
std::string SettingsText(const ConfigurationFileSettings& s) {
  return "[set632x]\r\nmodule=" + s.module + "\r\nTC=" + s.TC + "\r\nADC=" + s.ADC +
         "\r\noutrange=" + s.outrange + "\r\nT_m0=" + s.T_m0 + "\r\nT_m100=" + s.T_m100 +
         "\r\nburnout=" + s.burnout + "\r\nPAUSE=" + s.PAUSE + "\r\nPAUSEtime=" + s.PAUSEtime +
         "\r\nuser0data=" + s.user0data + "\r\nuserSdata=" + s.userSdata + "\r\n";
}

std::string TableText(const LinearisationTable& table) {
  std::string text;
  for (std::size_t k = 0; k < table.size(); ++k) {
    text += LinearisationKey(k) + "=" + table[k] + "\r\n";
  }
  return text;
}

// Replaces the value of the line "key=..." (CRLF file).
std::string WithValue(std::string text, const std::string& key, const std::string& value) {
  const std::size_t start = text.find("\n" + key + "=") + key.size() + 2;
  text.replace(start, text.find('\r', start) - start, value);
  return text;
}

// Settings a window of this family shows without a message.
ConfigurationFileSettings ValidSettings(const std::string& module) {
  const std::string family = module.substr(2);
  ConfigurationFileSettings s{module, "F", "5", "2", "-7", "900", "0", "2", "9", "-3", "4"};
  if (family == "21") s.TC = "1", s.ADC = "2", s.burnout = "4";
  if (family == "22") s.TC = "C", s.burnout = "3";
  if (family == "23") s.burnout = "3";
  return s;
}

using norvane::testing::SampleLinearisationTable;

LinearisationTable DeviceTable(Bench& b) {
  return b.device->WithConditioner([](sim::Conditioner& unit) {
    LinearisationTable table;
    for (std::size_t k = 0; k < table.size(); ++k) {
      table[k] = unit.Table().Value(static_cast<int>(k));
    }
    return table;
  });
}

void SetDeviceTable(Bench& b, const LinearisationTable& table) {
  b.device->WithConditioner([&](sim::Conditioner& unit) {
    for (std::size_t k = 0; k < table.size(); ++k) {
      unit.Table().SetValue(static_cast<int>(k), table[k]);
    }
  });
}

std::vector<std::string> RecordFields(const SettingsRecord& r) {
  return {r.model,       r.hardwareVersion, r.softwareVersion, r.serialNumber,        r.sensorType,
          r.inputRange,  r.outputRange,     r.zeroPoint,       r.spanPoint,           r.burnout,
          r.burnoutTime, r.pauseOutput,     r.pauseTime,       r.adjustedOutputRange, r.userZero,
          r.userSpan,    r.daZero,          r.daSpan,          r.coldJunctionOffset};
}

bool HasLine(const std::vector<std::string>& transcript, const std::string& line) {
  return std::find(transcript.begin(), transcript.end(), line) != transcript.end();
}

// SAVE, change everything, OPEN: the window shows exactly what was saved, and
// nothing was sent. A name typed without extension gets ".rzd".
TEST(ConfigFiles, SavedConfigurationOpensAgainInEachModelLine) {
  const struct {
    const char* model;
    std::vector<int> choose;  // clicks before SAVE
    std::vector<int> change;  // clicks between SAVE and OPEN
    int sensor, range, burnout;
    std::pair<int, int> ranges;
    const char* filter;
    ConfigurationFileSettings saved;
  } cases[] = {
      {"6150",
       {1015, 1175},
       {1000, 1166},
       1015,
       1175,
       0,
       {1166, 1176},
       kSetValueFilter,
       {"6150", "F", "C", "3", "-3000", "20000", "0", "1", "45", "-12", "25"}},
      {"6121",
       {1003, 1030},
       {1001, 1026},
       1003,
       1019,
       1030,
       {1016, 1023},
       kConfigurationFilter,
       {"6121", "3", "3", "3", "50", "700", "4", "1", "45", "-12", "25"}},
      {"6122",
       {1014, 1029},
       {1011, 1026},
       1014,
       1020,
       1029,
       {1016, 1023},
       kConfigurationFilter,
       {"6122", "E", "4", "3", "-100", "600", "3", "1", "45", "-12", "25"}},
      {"6123",
       {1018, 1030},
       {1016, 1026},
       1015,
       1018,
       1030,
       {1016, 1023},
       kConfigurationFilter,
       {"6123", "F", "2", "3", "-30000", "30000", "4", "1", "45", "-12", "25"}},
      {"6124",
       {1161},
       {1154},
       1015,
       1161,
       0,
       {1154, 1165},
       kConfigurationFilter,
       {"6124", "F", "9", "3", "0", "4000", "0", "1", "45", "-12", "25"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    TempFolder folder;
    const std::string path = folder.Path("cfg.rzd");
    Bench b;
    b.Connect(c.model);
    const std::vector<std::string> record = RecordFields(b.run.StoredSettings);

    std::string script;
    for (int id : c.choose) script += Click(id);
    script += Click(1040) + Click(1033) + Type(1024, c.saved.T_m0) + Type(1025, c.saved.T_m100) +
              Type(1036, "-12") + Type(1037, "25") + Type(1035, "45");
    script += Save(folder.Path("cfg"));
    for (int id : c.change) script += Click(id);
    script += Click(1038) + Click(1032);
    for (int edit : {1024, 1025, 1036, 1037, 1035}) script += Type(edit, "1");
    script += Open(folder.Path("cfg"));
    b.Queue(script);
    b.Inspect([&](ui::HeadlessDialog& d) {
      EXPECT_EQ(d.CheckedRadio(1000, 1015), c.sensor);
      EXPECT_EQ(d.CheckedRadio(c.ranges.first, c.ranges.second), c.range);
      EXPECT_EQ(d.CheckedRadio(1038, 1040), 1040);
      if (c.burnout != 0) {
        EXPECT_EQ(d.CheckedRadio(1026, 1030), c.burnout);
      }
      EXPECT_EQ(d.CheckedRadio(1032, 1034), 1033);
      EXPECT_EQ(d.Text(1024), c.saved.T_m0);
      EXPECT_EQ(d.Text(1025), c.saved.T_m100);
      EXPECT_EQ(d.Text(1035), "45");
      EXPECT_EQ(d.Text(1036), "-12");
      EXPECT_EQ(d.Text(1037), "25");
    });
    b.RunWindow();

    EXPECT_EQ(ReadBytes(path), SettingsText(c.saved));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"cfg.rzd"});
    const std::vector<std::string>& transcript = b.platform.Transcript();
    EXPECT_TRUE(HasLine(transcript, "file save: " + std::string(c.filter) + " -> " + path));
    EXPECT_TRUE(HasLine(transcript, "file open: " + std::string(c.filter) + " -> " + path));
    EXPECT_TRUE(b.Messages().empty());
    EXPECT_TRUE(b.Frames().empty());
    EXPECT_EQ(RecordFields(b.run.StoredSettings), record);
  }
}

// Each window takes the files of its two model numbers, compared as text.
// SAVE writes the conditioner's model number whatever file was opened.
TEST(ConfigFiles, OpenTakesOnlyTheWindowsTwoModelNumbers) {
  const struct {
    const char* device;
    const char* module;
    bool loads;
  } cases[] = {
      {"6150", "6350", true},  {"6350", "6150", true},   {"6150", "6121", false},
      {"6321", "6121", true},  {"6122", "6322", true},   {"6124", "6324", true},
      {"6324", "6150", false}, {"6150", "50", false},    {"6123", "6123-A01", false},
      {"6123", "", false},     {"6323", "06323", false}, {"6150", "6950", false},
      {"6121", "6221", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.device) + " window, module \"" + c.module + "\"");
    TempFolder folder;
    ConfigurationFileSettings file = ValidSettings(c.device);
    file.module = c.module;
    WriteBytes(folder.Path("in.rzd"), SettingsText(file));
    Bench b;
    b.Connect(c.device);
    const std::vector<std::string> record = RecordFields(b.run.StoredSettings);
    std::string before;
    b.Inspect([&](ui::HeadlessDialog& d) { before = d.Text(1024); });
    b.Queue(Open(folder.Path("in.rzd")) + (c.loads ? "" : "answer ok\n") +
            Save(folder.Path("out.rzd")));
    b.Inspect([&](ui::HeadlessDialog& d) { EXPECT_EQ(d.Text(1024), c.loads ? "-7" : before); });
    b.RunWindow();

    EXPECT_EQ(b.Messages(), c.loads ? std::vector<std::string>{}
                                    : std::vector<std::string>{"INCORRECT CONDITIONER TYPE NO."});
    if (!c.loads) {
      // The file's model and the unit's, with the line whose files would fit.
      const std::string family = std::string(c.device).substr(2, 2);
      const std::string file = "the file " + folder.Path("in.rzd") +
                               (c.module[0] == '\0' ? std::string(" names no model")
                                                    : std::string(" is for a ") + c.module);
      EXPECT_EQ(b.platform.Reasons(),
                std::vector<std::string>{file + "; the unit is a " + c.device + "-A01, of the 61" +
                                         family + "/63" + family + " line."});
    }
    EXPECT_EQ(ReadConfigurationFile(folder.Path("out.rzd")).module, c.device);
    EXPECT_TRUE(b.Frames().empty());
    EXPECT_EQ(RecordFields(b.run.StoredSettings), record);
  }
}

// Only the 6150 window treats a path ending in ".rzf" (small letters) as a set
// value & coefficient file: SAVE adds the conditioner's table ("63"), OPEN
// writes the file's table into the conditioner.
TEST(ConfigFiles, SetValueFileCarriesTheTableThereAndBack) {
  const struct {
    const char* model;
    const char* name;
    bool table;
  } cases[] = {
      {"6150", "flow.rzf", true},  {"6350", "flow.rzf", true},  {"6150", "flow.RZF", false},
      {"6150", "flow.Rzf", false}, {"6150", "flow.rzd", false}, {"6121", "line.rzf", false},
  };
  const LinearisationTable sample = SampleLinearisationTable();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.name);
    TempFolder folder;
    const std::string path = folder.Path(c.name);
    Bench b;
    b.Connect(c.model);
    const LinearisationTable factory = DeviceTable(b);
    SetDeviceTable(b, sample);
    const ConfigurationFileSettings shown = ValidSettings(c.model);
    WriteBytes(folder.Path("in.rzd"), SettingsText(shown));

    b.Queue(Open(folder.Path("in.rzd")) + Save(path));
    b.Inspect([&](ui::HeadlessDialog&) {
      EXPECT_EQ(b.Frames(), c.table ? FramesOf({"63"}) : std::vector<std::string>{});
      EXPECT_EQ(ReadBytes(path), SettingsText(shown) + (c.table ? TableText(sample) : ""));
      b.device->Transcript().Clear();
      SetDeviceTable(b, factory);
    });
    b.Queue(Click(1032) + Type(1024, "1") + Open(path));
    b.Inspect([&](ui::HeadlessDialog& d) {
      EXPECT_EQ(d.Text(1024), "-7");
      EXPECT_EQ(d.CheckedRadio(1032, 1034), 1034);
    });
    b.RunWindow();

    EXPECT_EQ(b.Frames(), c.table ? norvane::testing::LinearisationFrames(sample, 42)
                                  : std::vector<std::string>{});
    EXPECT_EQ(DeviceTable(b), c.table ? sample : factory);
    EXPECT_TRUE(b.Messages().empty());
    EXPECT_FALSE(b.run.UserCoefficientsWritten);
  }
}

// OPEN only shows the file: after START, OPEN and EXIT the conditioner has
// seen nothing but the shell's own frames and holds its settings unchanged.
class ConfigFilesAfterStart : public app::testing::ShellFixture {};

TEST_F(ConfigFilesAfterStart, OpenThenExitLeavesTheConditionerAsItWas) {
  windows = app::ProgramWindows();
  const std::string before =
      conditioner.WithConditioner([](sim::Conditioner& unit) { return unit.SettingsAnswer(); });
  Run("click 1042\nexpect-window RZ6x21 CONFIGURATION DIALOG\n" +
      Open(FixturePath("rz6121_line3.rzd")) + "click 2\n");
  EXPECT_EQ(Codes(), (std::vector<std::string>{"91", "61", "99"}));
  EXPECT_TRUE(platform.Messages().empty());
  EXPECT_EQ(
      conditioner.WithConditioner([](sim::Conditioner& unit) { return unit.SettingsAnswer(); }),
      before);
}

// The shown texts are saved as typed and shown in plain decimal after OPEN.
TEST(ConfigFiles, ValuesAreSavedAsTypedAndShownPlain) {
  TempFolder folder;
  const std::string path = folder.Path("typed.rzd");
  Bench b;
  b.Connect("6123");
  b.Queue(Type(1024, "0100") + Type(1025, "+0500") + Type(1036, "-0012") + Type(1037, "007") +
          Type(1035, "07") + Save(path) + Open(path));
  b.Inspect([](ui::HeadlessDialog& d) {
    EXPECT_EQ(d.Text(1024), "100");
    EXPECT_EQ(d.Text(1025), "500");
    EXPECT_EQ(d.Text(1035), "7");
    EXPECT_EQ(d.Text(1036), "-12");
    EXPECT_EQ(d.Text(1037), "7");
  });
  b.RunWindow();
  const ConfigurationFileSettings saved = ReadConfigurationFile(path);
  EXPECT_EQ((std::vector<std::string>{saved.T_m0, saved.T_m100, saved.PAUSEtime, saved.user0data,
                                      saved.userSdata}),
            (std::vector<std::string>{"0100", "+0500", "07", "-0012", "007"}));
  EXPECT_TRUE(b.Messages().empty());
}

// SAVE into a field file replaces this format's keys in place and keeps every
// other line; in the 6150 window the table keys of an .rzf file too.
TEST(ConfigFiles, SaveIntoAFieldFileKeepsItsOtherContent) {
  const struct {
    const char* model;
    const char* fixture;
    const char* name;
    std::vector<std::pair<std::string, std::string>> changed;
    bool table;
  } cases[] = {
      {"6121",
       "rz6121_line3.rzd",
       "line3.rzd",
       {{"ADC", "2"}, {"T_m0", "0"}, {"T_m100", "1000"}, {"PAUSEtime", "2"}},
       false},
      {"6150",
       "rz6150_flow.rzf",
       "flow.rzf",
       {{"ADC", "B"},
        {"outrange", "1"},
        {"T_m0", "4000"},
        {"T_m100", "20000"},
        {"PAUSE", "0"},
        {"PAUSEtime", "2"},
        {"user0data", "0"},
        {"userSdata", "0"}},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    TempFolder folder;
    const std::string path = folder.Path(c.name);
    const std::string original = ReadBytes(FixturePath(c.fixture));
    WriteBytes(path, original);
    Bench b;
    b.Connect(c.model);
    b.Queue(Save(path));
    b.RunWindow();

    std::string expected = original;
    for (const auto& [key, value] : c.changed) expected = WithValue(expected, key, value);
    if (c.table) {
      const LinearisationTable table = DeviceTable(b);
      for (std::size_t k = 0; k < table.size(); ++k) {
        expected = WithValue(expected, LinearisationKey(k), table[k]);
      }
    }
    EXPECT_EQ(ReadBytes(path), expected);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{c.name});
    EXPECT_TRUE(b.Messages().empty());
  }
}

// A selector without a checked button saves FFFFFFFF after "No Select"; a
// fixed output saves the conditioner's code; windows without burn-out save 0.
TEST(ConfigFiles, SaveWritesTheSelectorsCodes) {
  const struct {
    const char* model;
    std::function<void(sim::Conditioner&)> prepare;
    std::vector<std::string> shown;  // by the display at the start
    std::vector<std::string> saving;
    std::vector<std::string> codes;  // TC, ADC, outrange, burnout, PAUSE
  } cases[] = {
      {"6122",
       [](sim::Conditioner& u) { u.SetField(RecordField::kSensorType, "7"); },
       {"ERR(tc)"},
       {"No Select"},
       {"FFFFFFFF", "5", "1", "3", "0"}},
      {"6121",
       [](sim::Conditioner& u) { u.SetField(RecordField::kPauseOutput, "9"); },
       {"ERR(po)"},
       {"No Select"},
       {"1", "2", "1", "3", "FFFFFFFF"}},
      {"6123",
       [](sim::Conditioner& u) {
         u.SetField(RecordField::kInputRange, "9");
         u.SetField(RecordField::kBurnout, "7");
       },
       {"ERR(ir)", "ERR(ir)"},
       {"No Select", "No Select"},
       {"F", "FFFFFFFF", "1", "FFFFFFFF", "0"}},
      {"6124",
       [](sim::Conditioner& u) { u.SetFixedOutput('4'); },
       {},
       {},
       {"F", "B", "4", "0", "0"}},
      {"6150",
       [](sim::Conditioner& u) { u.SetFixedOutput('0'); },
       {},
       {},
       {"0", "B", "0", "0", "0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    TempFolder folder;
    Bench b;
    b.Connect(c.model, c.prepare);
    std::string script;
    for (std::size_t i = 0; i < c.shown.size(); ++i) script += "answer ok\n";
    script += Save(folder.Path("codes.rzd"));
    for (std::size_t i = 0; i < c.saving.size(); ++i) script += "answer ok\n";
    b.Queue(script);
    b.RunWindow();
    std::vector<std::string> messages = c.shown;
    messages.insert(messages.end(), c.saving.begin(), c.saving.end());
    EXPECT_EQ(b.Messages(), messages);
    const ConfigurationFileSettings saved = ReadConfigurationFile(folder.Path("codes.rzd"));
    EXPECT_EQ(
        (std::vector<std::string>{saved.TC, saved.ADC, saved.outrange, saved.burnout, saved.PAUSE}),
        c.codes);
  }
}

// The TIME edit is checked when OPEN is cancelled or done, and before SAVE,
// whose save goes on after the prompt; a refused file ends before the check.
TEST(ConfigFiles, TimeIsCheckedAroundOpenAndBeforeSave) {
  enum class Action { kOpenCancelled, kSaveCancelled, kSave, kOpen };
  const struct {
    const char* what;
    Action action;
    const char* fileModule;
    const char* fileTime;
    std::vector<std::string> messages;
    const char* saved;  // PAUSEtime in the saved file; nullptr: nothing saved
  } cases[] = {
      {"OPEN cancelled", Action::kOpenCancelled, "", "", {kTimePrompt}, nullptr},
      {"SAVE cancelled", Action::kSaveCancelled, "", "", {}, nullptr},
      {"SAVE", Action::kSave, "", "", {kTimePrompt}, "75"},
      {"OPEN of a file with 61 s", Action::kOpen, "6121", "61", {kTimePrompt}, nullptr},
      {"OPEN of a file with 60 s", Action::kOpen, "6321", "60", {}, nullptr},
      {"OPEN of another model's file",
       Action::kOpen,
       "6122",
       "9",
       {"INCORRECT CONDITIONER TYPE NO."},
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    ConfigurationFileSettings file = ValidSettings("6121");
    file.module = c.fileModule;
    file.PAUSEtime = c.fileTime;
    WriteBytes(folder.Path("in.rzd"), SettingsText(file));
    const std::string out = folder.Path("out.rzd");
    std::string script = "set 1035 75\n";
    switch (c.action) {
      case Action::kOpenCancelled:
        script += "menu 32771\nfile cancel\n";
        break;
      case Action::kSaveCancelled:
        script += "menu 32772\nfile cancel\n";
        break;
      case Action::kSave:
        script += Save(out);
        break;
      case Action::kOpen:
        script += Open(folder.Path("in.rzd"));
        break;
    }
    for (std::size_t i = 0; i < c.messages.size(); ++i) script += "answer ok\n";
    Bench b;
    b.Connect("6121");
    b.Queue(script);
    b.RunWindow();
    EXPECT_EQ(b.Messages(), c.messages);
    if (c.saved) {
      EXPECT_EQ(ReadConfigurationFile(out).PAUSEtime, c.saved);
    } else {
      EXPECT_FALSE(std::filesystem::exists(out));
    }
  }
}

// A file that cannot be written: "FAILED IN SAVING FILE", no file left, and
// in the 6150 window no "63" either. The save ends there, before any group
// without a choice is reported with "No Select".
TEST(ConfigFiles, SaveThatCannotWriteSaysSo) {
  const struct {
    const char* model;
    const char* name;
    bool folder;                // the name is a folder
    const char* unknownSensor;  // a sensor code the window shows no button for
  } cases[] = {
      {"6121", "gone/cfg.rzd", false, nullptr}, {"6150", "gone/flow.rzf", false, nullptr},
      {"6122", "cfg.rzd", true, nullptr},       {"6123", "gone/cfg.rzd", false, "E"},
      {"6150", "gone/flow.rzf", false, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.name);
    TempFolder folder;
    if (c.folder) std::filesystem::create_directory(folder.Path(c.name));
    const std::vector<std::string> names = folder.Names();
    Bench b;
    b.Connect(c.model, [&](sim::Conditioner& unit) {
      if (c.unknownSensor) unit.SetField(RecordField::kSensorType, c.unknownSensor);
    });
    std::vector<std::string> messages;
    if (c.unknownSensor) messages.push_back("ERR(tc)");
    messages.push_back("FAILED IN SAVING FILE");
    for (std::size_t i = 0; i < messages.size(); ++i) {
      if (i + 1 == messages.size()) b.Queue(Save(folder.Path(c.name)));
      b.Queue("answer ok\n");
    }
    b.RunWindow();
    EXPECT_EQ(b.Messages(), messages);
    EXPECT_TRUE(b.Frames().empty());
    EXPECT_EQ(folder.Names(), names);
  }
}

// A setting the file layout cannot carry (a line break pasted into an edit)
// fails the save after `module`: reported, and no table is read.
TEST(ConfigFiles, SettingsThatCannotBeSavedAreReported) {
  TempFolder folder;
  const std::string path = folder.Path("flow.rzf");
  Bench b;
  b.Connect("6150");
  b.Inspect([](ui::HeadlessDialog& d) { d.SetText(1025, "10\r\n20"); });
  b.Queue(Save(path) + "answer ok\n");
  b.RunWindow();
  EXPECT_EQ(b.Messages(), std::vector<std::string>{"FAILED IN SAVING FILE"});
  EXPECT_TRUE(b.Frames().empty());
  EXPECT_EQ(ReadConfigurationFile(path).T_m100, "");
  EXPECT_EQ(ReadLinearisationKeys(path, 512), LinearisationTable{});
}

// A file without the keys: the display's messages for the empty codes, empty
// edits, no button checked, and the TIME prompt for the empty TIME.
TEST(ConfigFiles, FileWithoutKeysShowsEmptySettings) {
  const struct {
    const char* model;
    std::vector<std::string> messages;
  } cases[] = {
      {"6122", {"ERR(tc)", "ERR(ir)", "ERR(or)", "ERR(ir)", "ERR(po)", kNotANumberPrompt}},
      {"6350", {"ERR(tc)", "ERR(ir)", "ERR(or)", "ERR(po)", kNotANumberPrompt}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    TempFolder folder;
    WriteBytes(folder.Path("bare.rzd"), std::string("[set632x]\r\nmodule=") + c.model + "\r\n");
    Bench b;
    b.Connect(c.model);
    const std::vector<std::string> record = RecordFields(b.run.StoredSettings);
    std::string script = Open(folder.Path("bare.rzd"));
    for (std::size_t i = 0; i < c.messages.size(); ++i) script += "answer ok\n";
    b.Queue(script);
    b.Inspect([](ui::HeadlessDialog& d) {
      for (int edit : {1024, 1025, 1035, 1036, 1037}) EXPECT_EQ(d.Text(edit), "") << edit;
      for (auto [first, last] :
           {std::pair{1000, 1015}, std::pair{1016, 1040}, std::pair{1154, 1176}}) {
        EXPECT_EQ(d.CheckedRadio(first, last), 0) << first;
      }
      EXPECT_TRUE(d.IsVisible(1038));
    });
    b.RunWindow();
    EXPECT_EQ(b.Messages(), c.messages);
    EXPECT_TRUE(b.Frames().empty());
    EXPECT_EQ(RecordFields(b.run.StoredSettings), record);
  }
}

// An .rzf file of a 6150 with SampleLinearisationTable() and a TIME of 75, which the
// check after OPEN would prompt for.
std::string WriteTableFile(const TempFolder& folder) {
  ConfigurationFileSettings file = ValidSettings("6150");
  file.PAUSEtime = "75";
  const std::string path = folder.Path("flow.rzf");
  WriteBytes(path, SettingsText(file) + TableText(SampleLinearisationTable()));
  return path;
}

// The unit's table after the first `count` values of SampleLinearisationTable() went in.
LinearisationTable FirstValuesWritten(LinearisationTable factory, std::size_t count) {
  const LinearisationTable sample = SampleLinearisationTable();
  std::copy_n(sample.begin(), count, factory.begin());
  return factory;
}

// A "20" refused while the table of an .rzf file goes in: "ERR(TEST)", no
// further "20", the values before it stay written, and no TIME check.
TEST(ConfigFiles, RefusedTableWriteStopsOpen) {
  TempFolder folder;
  const std::string path = WriteTableFile(folder);
  Bench b;
  b.Connect("6150");
  const LinearisationTable factory = DeviceTable(b);
  // The fifth value is refused at each of the link's three tries.
  for (const char* fault : {"status=03:20:5", "status=03:20:6", "status=03:20:7"})
    b.AddFault(fault);
  b.Queue(Open(path) + "answer ok\nanswer ok\n");
  b.Inspect([](ui::HeadlessDialog& d) { EXPECT_EQ(d.Text(1024), "-7"); });
  b.RunWindow();

  std::vector<std::string> expected =
      norvane::testing::LinearisationFrames(SampleLinearisationTable(), 5);
  expected.insert(expected.end(), 2, expected.back());
  EXPECT_EQ(b.Frames(), expected);
  EXPECT_EQ(b.Messages(), (std::vector<std::string>{kIrregular, "ERR(TEST)"}));
  EXPECT_EQ(DeviceTable(b), FirstValuesWritten(factory, 4));
}

// Cancel between two "20" writes of an .rzf table: the values before it stay
// written, nothing after it is sent, one message says where it stopped, no
// flag is set, and the TIME check (the file's 75 would prompt) does not follow.
TEST(ConfigFiles, CancelledTableStopsOpenBetweenTwoWrites) {
  for (const int cancelAt : {1, 21, 42}) {
    SCOPED_TRACE("cancel at step " + std::to_string(cancelAt));
    TempFolder folder;
    const std::string path = WriteTableFile(folder);
    Bench b;
    b.Connect("6150");
    const LinearisationTable factory = DeviceTable(b);
    b.Queue("cancel-at " + std::to_string(cancelAt) + "\n" + Open(path) + "answer ok\n");
    b.RunWindow();

    const std::size_t sent = static_cast<std::size_t>(cancelAt - 1);
    EXPECT_EQ(b.Frames(), norvane::testing::LinearisationFrames(SampleLinearisationTable(), sent));
    EXPECT_EQ(b.Messages(), (std::vector<std::string>{"CANCELLED AT STEP " +
                                                      std::to_string(cancelAt) + " OF 42"}));
    EXPECT_EQ(DeviceTable(b), FirstValuesWritten(factory, sent));
    EXPECT_FALSE(b.run.UserCoefficientsWritten);
    EXPECT_FALSE(b.run.SettingsWritten);
    EXPECT_TRUE(HasLine(b.platform.Transcript(), "progress: USER LINEARISATION TABLE, 42 steps"));
    EXPECT_TRUE(HasLine(b.platform.Transcript(),
                        "progress end: USER LINEARISATION TABLE, cancelled at step " +
                            std::to_string(cancelAt) + " of 42"));
  }
}

// "63" refused while saving an .rzf file: "ERR(TEST)"; the settings are saved,
// the table keys are not.
TEST(ConfigFiles, RefusedTableReadSavesTheSettingsOnly) {
  TempFolder folder;
  Bench b;
  b.Connect("6150");
  b.AddFault("status=03:63");
  b.Queue(Save(folder.Path("flow.rzf")) + "answer ok\nanswer ok\n");
  b.RunWindow();
  EXPECT_EQ(b.Frames(), FramesOf({"63", "63", "63"}));
  EXPECT_EQ(b.Messages(), (std::vector<std::string>{kIrregular, "ERR(TEST)"}));
  EXPECT_EQ(ReadBytes(folder.Path("flow.rzf")),
            SettingsText({"6150", "0", "B", "1", "4000", "20000", "0", "0", "2", "0", "0"}));
}

}  // namespace
}  // namespace norvane::model::testing
