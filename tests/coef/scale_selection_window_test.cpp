// The scale selection window over a scale presets file: which section and
// keys a family reads, the list up to the first gap, the value OK leaves for
// the opener, and the two points of a value. The configuration windows' REF
// against a simulated conditioner is in tests/model/config_scale_test.cpp.

#include "coef/scale_selection_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/files.h"
#include "ui/headless/headless_platform.h"
#include "ui/window_rules.h"

namespace norvane {
namespace {

using norvane::testing::TempFolder;
using norvane::testing::WriteBytes;

const std::string kMicrovolt = "\x83\xCA\x56";  // Shift_JIS small mu, then "V"

TEST(ScalePresets, SectionOfFamilySensorAndRange) {
  const struct {
    const char* family;
    int sensor;
    int range;
    std::string section;
    const char* displayKey;
    const char* valueKey;
  } cases[] = {
      {"21", 0, 3, "USER COEF", "tprint_", "t_"},
      {"21", 1, 3, "K", "tprint_", "t_"},
      {"21", 9, 0, "W3", "tprint_", "t_"},
      {"21", 10, 3, "W5", "tprint_", "t_"},
      {"22", 11, 6, "Pt100(ITS-90)", "tprint_", "t_"},
      {"22", 12, 6, "Pt100(IPTS-68)", "tprint_", "t_"},
      {"22", 13, 6, "JPt100(JIS'89)", "tprint_", "t_"},
      {"22", 14, 5, "Pt50(JIS'81)", "tprint_", "t_"},
      {"22", 15, 0, kMicrovolt, "tprint_", "t_"},
      {"21", 16, 3, "", "tprint_", "t_"},
      {"23", 15, 1, "20mV", "vprint_", "v_"},
      {"23", 15, 6, "640mV", "vprint_", "v_"},
      {"23", 15, 7, "1V", "vprint_", "v_"},  // 1.28V
      {"23", 0, 8, "2V", "vprint_", "v_"},   // 2.56V(2.3V); the sensor plays no part
      {"23", 15, 9, "", "vprint_", "v_"},
      {"23", 15, 0, "", "vprint_", "v_"},  // no range chosen
      {"24", 15, 4, "24_4V", "vprint_", "v_"},
      {"24", 15, 8, "24_60V", "vprint_", "v_"},
      {"24", 15, 9, "24_2mA", "vprint_", "v_"},
      {"24", 0, 14, "24_50mA", "vprint_", "v_"},
      {"24", 15, 3, "", "vprint_", "v_"},  // 160mV has no name here
      {"24", 15, 15, "", "vprint_", "v_"},
      {"50", 0, 4, "50_4V", "vprint_", "v_"},
      {"50", 15, 12, "50_16mA", "vprint_", "v_"},
      {"50", 15, 0, "", "vprint_", "v_"},
      {"60", 1, 4, "", "vprint_", "v_"},
      {"", 1, 4, "", "vprint_", "v_"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.family) + " sensor " + std::to_string(c.sensor) + " range " +
                 std::to_string(c.range));
    const ScalePresetSection section = ScalePresetSectionFor(c.family, c.sensor, c.range);
    EXPECT_EQ(section.name, c.section);
    EXPECT_STREQ(section.displayKey, c.displayKey);
    EXPECT_STREQ(section.valueKey, c.valueKey);
  }
}

TEST(ScalePresets, PointsAreTheFirstAndLastEightCharacters) {
  const struct {
    const char* value;
    int zero;
    int span;
  } cases[] = {
      {"-0001000+0005000", -1000, 5000},
      {"+0000000+0001200", 0, 1200},
      {"   -200    1200", -200, 1200},         // 15 characters: "   -200 " and "    1200"
      {"+0000100+0000200+0000300", 100, 300},  // the middle is not read
      {"+12345678", 1234567, 12345678},        // 9 characters overlap
      {"1200", 1200, 1200},                    // short: both points read the whole text
      {"-50", -50, -50},
      {"", 0, 0},  // a missing value key
      {"abcdefgh12345678", 0, 12345678},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const ScalePoints points = ScalePointsOfPreset(c.value);
    EXPECT_EQ(points.zero, c.zero);
    EXPECT_EQ(points.span, c.span);
  }
}

// The window alone on the headless front end, over a file of the test's own.
class ScaleSelection : public ::testing::Test {
 protected:
  // Runs the window with the queued actions; `items` and `dump` show it as
  // it opened.
  ScaleSelectionWindow Run(const std::string& family, int sensor, int range,
                           const std::string& script) {
    ScaleSelectionWindow window({file, family, sensor, range});
    platform.QueueCall([this](ui::HeadlessDialog& d) {
      items = d.ListItems(kIdScalePresetList);
      dump = d.Dump();
    });
    platform.QueueScript(script);
    platform.RunModal(window);
    return window;
  }

  TempFolder folder;
  std::string file = folder.Path("632x.maz");
  ui::HeadlessPlatform platform;
  std::vector<std::string> items;
  std::vector<std::string> dump;
};

TEST_F(ScaleSelection, ListsPresetsInKeyOrderUpToTheFirstGap) {
  // Written out of order, with a gap after preset 2 and one at the end.
  WriteBytes(file,
             "[K]\r\n"
             "tprint_1=0-400\r\nt_1=+0000000+0000400\r\n"
             "tprint_0=0-1200 DEG C\r\nt_0=+0000000+0001200\r\n"
             "tprint_2=-200-1200\r\nt_2=-0000200+0001200\r\n"
             "tprint_4=not reachable\r\nt_4=+0000000+0000004\r\n");
  const ScaleSelectionWindow window = Run("21", 1, 3, "select 1136 2\nclick 1\n");
  EXPECT_EQ(dump, (std::vector<std::string>{
                      "dump: window \"SCALE SELECTION\" focus=0",
                      "dump: 1136 list \"\" checked=- visible=1 enabled=1 selection=-1 "
                      "items=[\"0-1200 DEG C\",\"0-400\",\"-200-1200\"]",
                      "dump: 1 default \"OK\" checked=- visible=1 enabled=1",
                      "dump: 2 push \"CANCEL\" checked=- visible=1 enabled=1",
                  }));
  EXPECT_EQ(window.Result().value, "-0000200+0001200");
  EXPECT_EQ(ui::CheckDeclaration(window.Declaration()), std::vector<std::string>{});
}

TEST_F(ScaleSelection, OkTakesTheValueOfTheSelectedPosition) {
  WriteBytes(file, "[" + kMicrovolt +
                       "]\r\n"
                       "tprint_0=0-100uV\r\nt_0=+0000000+0000100\r\n"
                       "tprint_1=0123456789012345678901234567890123456789\r\n"
                       "t_1=+0000000+0000500+abcdefghijklmnopqrstuvwxyz\r\n"
                       "tprint_2=no value\r\n");
  const struct {
    int select;
    std::string value;
  } cases[] = {
      {0, "+0000000+0000100"},
      {1, "+0000000+0000500+abcdefghijklmn"},  // 31 characters kept
      {2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.select);
    items.clear();
    const ScaleSelectionWindow window =
        Run("22", 15, 0, "select 1136 " + std::to_string(c.select) + "\nclick 1\n");
    EXPECT_EQ(items,
              (std::vector<std::string>{"0-100uV", "0123456789012345678901234567890", "no value"}));
    EXPECT_TRUE(window.Result().selected);
    EXPECT_EQ(window.Result().value, c.value);
  }
}

TEST_F(ScaleSelection, NothingSelectedUnlessOkWithAnEntry) {
  WriteBytes(file, "[50_8V]\nvprint_0=0-8V\nv_0=+0000000+0008000\n");
  for (const char* script : {"click 1\n", "select 1136 0\nclick 2\n", "select 1136 0\nescape\n",
                             "select 1136 0\nclose\n"}) {
    SCOPED_TRACE(script);
    const ScaleSelectionWindow window = Run("50", 0, 5, script);
    EXPECT_EQ(items, std::vector<std::string>{"0-8V"});
    EXPECT_FALSE(window.Result().selected);
    EXPECT_EQ(window.Result().value, "");
  }
}

TEST_F(ScaleSelection, NoSectionListsNothingEvenWhenTheFileHasAnEmptyName) {
  WriteBytes(file, "[]\r\nvprint_0=unnamed\r\nv_0=+0000001+0000002\r\n");
  const struct {
    const char* family;
    int range;
  } cases[] = {{"23", 0}, {"24", 0}, {"50", 2}, {"23", 9}, {"99", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.range));
    const ScaleSelectionWindow window = Run(c.family, 15, c.range, "click 1\n");
    EXPECT_TRUE(items.empty());
    EXPECT_FALSE(window.Result().selected);
  }
}

TEST_F(ScaleSelection, MissingFileListsNothing) {
  const ScaleSelectionWindow window = Run("21", 1, 3, "click 1\n");
  EXPECT_TRUE(items.empty());
  EXPECT_FALSE(window.Result().selected);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{});  // read only: nothing made
}

}  // namespace
}  // namespace norvane
