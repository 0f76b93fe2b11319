// REF of the configuration windows against the simulated conditioner: the
// presets each window lists for its sensor or input range, the two points
// OK writes into the scale edits, what stays as it was, and where the scale
// presets file is found.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/start_up.h"
#include "tests/model/config_window_fixture.h"
#include "tests/model/file_test_support.h"
#include "tests/support/scoped_environment.h"

namespace norvane::model::testing {
namespace {

using sim::RecordField;
using testing_files::FixturePath;
using testing_files::TempFolder;
using testing_files::WriteBytes;

using Items = std::vector<std::string>;

const Items kKPresets = {
    "K preset 0", "K preset 1", "K preset 2", "K preset 3", "K preset 4",  "K preset 5",
    "K preset 6", "K preset 7", "K preset 8", "K preset 9", "K preset 10", "K preset 11",
};

TEST(ConfigScale, RefListsThePresetsOfTheSelectionAndOkFillsTheScale) {
  const struct {
    const char* name;
    const char* model;
    const char* sensor;  // record's sensor type code; nullptr: the factory's
    const char* range;   // record's input range code; nullptr: the factory's
    const char* before;  // actions in the configuration window before REF
    Items items;         // listed by the scale selection window
    const char* choose;  // actions in the scale selection window
    const char* zero;    // edits 1024 and 1025 afterwards
    const char* span;
  } cases[] = {
      // The eleventh K preset is key "t_a".
      {"thermocouple K", "6121", nullptr, nullptr, "", kKPresets, "select 1136 10\nclick 1\n", "10",
       "1100"},
      {"gap after preset 1",
       "6121",
       nullptr,
       nullptr,
       "click 1002\n",
       {"E 0-200", "E 0-400"},
       "select 1136 1\nclick 1\n",
       "0",
       "400"},
      {"no sensor button is USER COEF",
       "6121",
       "0",
       nullptr,
       "answer ok\n",
       {"USER 0-50"},
       "select 1136 0\nclick 1\n",
       "0",
       "50"},
      {"RTD Pt50",
       "6122",
       nullptr,
       nullptr,
       "click 1014\n",
       {"Pt50 -100-200"},
       "select 1136 0\nclick 1\n",
       "-100",
       "200"},
      {"6123 2.56V(2.3V) reads 2V",
       "6123",
       nullptr,
       nullptr,
       "click 1023\n",
       {"2.56V 0-1000", "2.56V -500-500"},
       "select 1136 1\nclick 1\n",
       "-500",
       "500"},
      {"6123 1.28V reads 1V",
       "6123",
       nullptr,
       nullptr,
       "click 1022\n",
       {"1.28V range"},
       "select 1136 0\nclick 1\n",
       "-400",
       "400"},
      {"6124 50mA",
       "6124",
       nullptr,
       nullptr,
       "click 1165\n",
       {"-1 to 5 mA", "short value", "no value"},
       "select 1136 0\nclick 1\n",
       "-1000",
       "5000"},
      {"a short value",
       "6124",
       nullptr,
       nullptr,
       "click 1165\n",
       {"-1 to 5 mA", "short value", "no value"},
       "select 1136 1\nclick 1\n",
       "1200",
       "1200"},
      {"a missing value",
       "6124",
       nullptr,
       nullptr,
       "click 1165\n",
       {"-1 to 5 mA", "short value", "no value"},
       "select 1136 2\nclick 1\n",
       "0",
       "0"},
      {"6150 4V",
       "6150",
       nullptr,
       nullptr,
       "click 1166\n",
       {"0-4V", "1-3V"},
       "select 1136 1\nclick 1\n",
       "1000",
       "3000"},
      {"OK with nothing selected",
       "6150",
       nullptr,
       nullptr,
       "click 1166\n",
       {"0-4V", "1-3V"},
       "click 1\n",
       "12",
       "34"},
      {"CANCEL",
       "6150",
       nullptr,
       nullptr,
       "click 1166\n",
       {"0-4V", "1-3V"},
       "select 1136 0\nclick 2\n",
       "12",
       "34"},
      {"Escape",
       "6124",
       nullptr,
       nullptr,
       "click 1165\n",
       {"-1 to 5 mA", "short value", "no value"},
       "select 1136 0\nescape\n",
       "12",
       "34"},
      // The record's range has no button: no range, no section, and never the
      // file's section without a name.
      {"no input range", "6123", nullptr, "D", "answer ok\n", {}, "click 1\n", "12", "34"},
      {"no input range", "6150", nullptr, "0", "answer ok\n", {}, "click 1\n", "12", "34"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.name);
    Bench b;
    b.Connect(c.model, [&](sim::Conditioner& unit) {
      if (c.sensor != nullptr) unit.SetField(RecordField::kSensorType, c.sensor);
      if (c.range != nullptr) unit.SetField(RecordField::kInputRange, c.range);
      unit.SetField(RecordField::kZeroPoint, "+0000012");
      unit.SetField(RecordField::kSpanPoint, "+0000034");
    });
    b.run.SettingsFilePath = FixturePath("632x.maz");
    std::optional<Items> listed;
    b.Queue(std::string(c.before) + "click 1143\nexpect-window SCALE SELECTION");
    b.Inspect([&](ui::HeadlessDialog& d) { listed = d.ListItems(1136); });
    b.Queue(c.choose);
    b.Inspect([&](ui::HeadlessDialog& d) {
      EXPECT_EQ(d.Text(1024), c.zero);
      EXPECT_EQ(d.Text(1025), c.span);
    });
    b.RunWindow();
    EXPECT_EQ(listed, c.items);
    EXPECT_TRUE(b.Frames().empty());  // REF sends nothing
  }
}

TEST(ConfigScale, MissingFileListsNothingAndChangesNothing) {
  TempFolder folder;
  Bench b;
  b.Connect("6121");
  b.run.SettingsFilePath = folder.Path("632x.maz");
  b.Queue("set 1024 -150\nset 1025 900\nclick 1143");
  b.Inspect([](ui::HeadlessDialog& d) {
    EXPECT_EQ(d.Title(), "SCALE SELECTION");
    EXPECT_TRUE(d.ListItems(1136).empty());
  });
  b.Queue("click 1");
  b.Inspect([](ui::HeadlessDialog& d) {
    EXPECT_EQ(d.Text(1024), "-150");
    EXPECT_EQ(d.Text(1025), "900");
  });
  b.RunWindow();
  EXPECT_TRUE(b.Messages().empty());
  EXPECT_TRUE(folder.Names().empty());  // read only: nothing is made
}

// --- Where the file is found ---------------------------------------------------

// Sets an environment variable for one test and puts the old value back.
using norvane::testing::ScopedCurrentFolder;
using norvane::testing::ScopedVariable;

TEST(ConfigScale, SettingsFileFromTheStartFolderElseTheUserConfigFolder) {
  TempFolder folder;
  const std::string start = folder.Path("start");
  const std::string home = folder.Path("home");
  const std::string xdg = folder.Path("xdg");
  for (const std::string& made : {start, home + "/.config/norvane", xdg + "/norvane"}) {
    std::filesystem::create_directories(made);
  }
  const std::string inStart = start + "/632x.maz";
  const std::string inHome = home + "/.config/norvane/632x.maz";
  const std::string inXdg = xdg + "/norvane/632x.maz";

  const struct {
    const char* name;
    std::vector<std::string> files;  // made for this case
    const char* xdgConfigHome;       // nullptr: unset
    const char* home;
    std::string found;
  } cases[] = {
      {"start folder first", {inStart, inHome, inXdg}, xdg.c_str(), home.c_str(), inStart},
      {"XDG_CONFIG_HOME", {inHome, inXdg}, xdg.c_str(), home.c_str(), inXdg},
      {"~/.config without XDG_CONFIG_HOME", {inHome, inXdg}, nullptr, home.c_str(), inHome},
      {"an empty XDG_CONFIG_HOME", {inHome}, "", home.c_str(), inHome},
      {"a relative XDG_CONFIG_HOME is ignored", {inHome, inXdg}, "../xdg", home.c_str(), inHome},
      {"XDG_CONFIG_HOME without the file", {inHome}, xdg.c_str(), home.c_str(), inStart},
      {"no file anywhere", {}, xdg.c_str(), home.c_str(), inStart},
      {"no HOME", {inHome}, nullptr, nullptr, inStart},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& file : {inStart, inHome, inXdg}) std::filesystem::remove(file);
    for (const std::string& file : c.files) WriteBytes(file, "[K]\r\n");
    ScopedCurrentFolder current(start);
    ScopedVariable configHome("XDG_CONFIG_HOME", c.xdgConfigHome);
    ScopedVariable homeFolder("HOME", c.home);
    EXPECT_EQ(app::SettingsFilePath(), c.found);
  }
}

}  // namespace
}  // namespace norvane::model::testing
