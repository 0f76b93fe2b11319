// The declarations of the five configuration windows: what each line has,
// lacks and hides, and a layout whose visible controls stay inside the
// window and clear of each other.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/config_window_decl.h"
#include "model/model_line.h"
#include "ui/window_rules.h"

namespace norvane::model {
namespace {

const ui::ControlDecl* Find(const ui::WindowDecl& decl, int id) {
  const int index = ui::FindControl(decl, id);
  return index < 0 ? nullptr : &decl.controls[index];
}

struct Expected {
  const char* family;
  int resourceId;
  const char* title;
  int width;
  int height;
  int configButton;
  std::vector<int> sensors;
  std::vector<int> ranges;
  bool rangesDisabled;
  bool burnout;
  bool unitLabels;  // 1151/1152
  bool download;
};

const std::vector<Expected>& Lines() {
  static const std::vector<Expected> lines = {
      {"50",
       146,
       "RZ6150 CONFIGURATION DIALOG",
       315,
       241,
       1177,
       {1000, 1015},
       {1166, 1167, 1168, 1169, 1170, 1171, 1172, 1173, 1174, 1175, 1176},
       false,
       false,
       true,
       true},
      {"21",
       131,
       "RZ6x21 CONFIGURATION DIALOG",
       315,
       252,
       1134,
       {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010},
       {1016, 1017, 1018, 1019, 1020, 1021, 1022, 1023},
       true,
       true,
       false,
       false},
      {"22",
       132,
       "RZ6x22 CONFIGURATION DIALOG",
       318,
       269,
       1135,
       {1011, 1012, 1013, 1014},
       {1016, 1017, 1018, 1019, 1020, 1021, 1022, 1023},
       true,
       true,
       false,
       false},
      {"23",
       133,
       "RZ6x23 CONFIGURATION DIALOG",
       315,
       265,
       1136,
       {1015},
       {1016, 1017, 1018, 1019, 1020, 1021, 1022, 1023},
       false,
       true,
       false,
       true},
      {"24",
       134,
       "RZ6x24 CONFIGURATION DIALOG",
       315,
       253,
       1145,
       {1015},
       {1154, 1155, 1156, 1157, 1158, 1159, 1161, 1162, 1163, 1164, 1165},
       false,
       false,
       true,
       false},
  };
  return lines;
}

TEST(ConfigDecl, EachLineDeclaresItsOwnGroupsAndTheSharedControls) {
  const std::vector<int> shared = {1,    2,    1024, 1025, 1032, 1033, 1034, 1035,
                                   1144, 1036, 1037, 1139, 1140, 1141, 1142, 1038,
                                   1039, 1040, 1138, 1143, 1179, 1133, 1146};
  for (const Expected& e : Lines()) {
    SCOPED_TRACE(e.title);
    const ModelLine* line = FindModelLine(e.family);
    ASSERT_NE(line, nullptr);
    const ui::WindowDecl decl = BuildConfigWindowDecl(*line);
    EXPECT_EQ(ui::CheckDeclaration(decl), std::vector<std::string>{});
    EXPECT_EQ(decl.resourceId, e.resourceId);
    EXPECT_EQ(decl.title, e.title);
    EXPECT_EQ(decl.width, e.width);
    EXPECT_EQ(decl.height, e.height);

    for (int id : shared) EXPECT_NE(Find(decl, id), nullptr) << id;
    ASSERT_NE(Find(decl, e.configButton), nullptr);
    EXPECT_EQ(Find(decl, e.configButton)->caption, "CONFIG");

    for (int id = 1000; id <= 1015; ++id) {
      const bool declared = std::count(e.sensors.begin(), e.sensors.end(), id) > 0;
      EXPECT_EQ(Find(decl, id) != nullptr, declared) << id;
    }
    for (int id : e.ranges) {
      ASSERT_NE(Find(decl, id), nullptr) << id;
      EXPECT_EQ((Find(decl, id)->flags & ui::kDisabled) != 0, e.rangesDisabled) << id;
    }
    EXPECT_EQ(Find(decl, 1160), nullptr);

    for (int id : {1026, 1027, 1028, 1029, 1030}) {
      EXPECT_EQ(Find(decl, id) != nullptr, e.burnout) << id;
    }
    if (e.burnout) {
      EXPECT_EQ(Find(decl, 1027)->caption, "OFF-UP");
      EXPECT_EQ(Find(decl, 1028)->caption, "OFF-DOWN");
      EXPECT_TRUE(Find(decl, 1027)->flags & ui::kHidden);
      EXPECT_TRUE(Find(decl, 1028)->flags & ui::kHidden);
      // The hidden buttons are in the group, so a click on UP clears them.
      const int up = ui::FindControl(decl, 1029);
      std::vector<int> group;
      for (int i : ui::RadioGroup(decl, up)) group.push_back(decl.controls[i].id);
      EXPECT_EQ(group, (std::vector<int>{1026, 1027, 1028, 1029, 1030}));
    }

    EXPECT_EQ(Find(decl, 1151) != nullptr, e.unitLabels);
    EXPECT_EQ(Find(decl, 1152) != nullptr, e.unitLabels);
    EXPECT_EQ((Find(decl, 1146)->flags & ui::kHidden) == 0, e.download);
    EXPECT_TRUE(Find(decl, 1)->flags & ui::kHidden);
    EXPECT_EQ(Find(decl, 1)->kind, ui::ControlKind::DefaultButton);
    EXPECT_TRUE(Find(decl, 1138)->flags & ui::kHidden);
    EXPECT_EQ(ui::DefaultCommand(decl), 1);

    EXPECT_TRUE(ui::HasMenuCommand(decl, 32771));
    EXPECT_TRUE(ui::HasMenuCommand(decl, 32772));
    EXPECT_TRUE(ui::HasMenuCommand(decl, 32773));
  }
}

// The texts of each window: group boxes and labels in layout order, the
// buttons by identifier, and the menus.
TEST(ConfigDecl, CaptionsAreTheWindowsOwnTexts) {
  const char* degrees =
      "\xC2\xB0"
      "C";
  const std::vector<std::pair<int, std::string>> millivolt = {
      {1016, "20mV"},  {1017, "40mV"},  {1018, "80mV"},  {1019, "160mV"},
      {1020, "320mV"}, {1021, "640mV"}, {1022, "1.28V"}, {1023, "2.56V(2.3V)"}};
  const std::vector<std::string> voltCurrent = {"4V",  "8V",  "16V",  "32V",  "60V", "2mA",
                                                "4mA", "8mA", "16mA", "32mA", "50mA"};
  const auto withIds = [&](std::vector<int> ids) {
    std::vector<std::pair<int, std::string>> out;
    for (size_t i = 0; i < ids.size(); ++i) out.emplace_back(ids[i], voltCurrent[i]);
    return out;
  };
  const struct {
    const char* family;
    std::vector<std::string> groups;
    std::vector<std::string> labels;
    std::vector<std::pair<int, std::string>> buttons;
  } cases[] = {
      {"50",
       {"LINEARIZATION", "INPUT RANGE", "SCALE", "OUTPUT RANGE", "PAUSE",
        "USER ZERO/SPAN ADJUSTMENT"},
       {"0%", "mV", "100%", "mV", "TIME", "SEC", "ZERO", "SPAN"},
       {{1000, "ON"}, {1015, "OFF"}}},
      {"21",
       {"SENSOR TYPE", "INPUT RANGE", "SCALE", "OUTPUT RANGE", "BURN-OUT", "PAUSE",
        "USER ZERO/SPAN ADJUSTMENT"},
       {"0%", degrees, "100%", degrees, "TIME", "SEC", "ZERO", "SPAN"},
       {{1001, "K"},
        {1002, "E"},
        {1003, "J"},
        {1004, "T"},
        {1005, "B"},
        {1006, "R"},
        {1007, "S"},
        {1008, "N"},
        {1009, "W3Re/W25Re"},
        {1010, "W5Re/W26Re"}}},
      {"22",
       {"SENSOR TYPE", "INPUT RANGE", "SCALE", "OUTPUT RANGE", "BURN-OUT", "PAUSE",
        "USER ZERO/SPAN ADJUSTMENT"},
       {"0%", degrees, "100%", degrees, "TIME", "SEC", "ZERO", "SPAN"},
       {{1011, "Pt100(ITS-90)"}, {1012, "Pt100(IPTS-68)"}, {1013, "JPt100"}, {1014, "Pt50"}}},
      {"23",
       {"SENSOR TYPE", "INPUT RANGE", "SCALE", "OUTPUT RANGE", "BURN-OUT", "PAUSE",
        "USER ZERO/SPAN ADJUSTMENT"},
       {"0%", "mV", "100%", "mV", "TIME", "SEC", "ZERO", "SPAN"},
       {{1015, "mV SCALE"}}},
      {"24",
       {"SENSOR TYPE", "INPUT RANGE", "SCALE", "OUTPUT RANGE", "PAUSE",
        "USER ZERO/SPAN ADJUSTMENT"},
       {"0%", "mV", "100%", "mV", "TIME", "SEC", "ZERO", "SPAN"},
       {{1015, "mV SCALE"}}},
  };
  const std::vector<std::pair<int, std::string>> shared = {
      {1, "OK"},          {2, "EXIT"},        {1143, "REF"},    {1179, "UPLOAD"},
      {1133, "LOG INFO"}, {1146, "DOWNLOAD"}, {1032, "HOLD"},   {1033, "UP"},
      {1034, "DOWN"},     {1038, "1 - 5V"},   {1039, "0 - 5V"}, {1040, "0 - 10V"},
      {1139, "+"},        {1140, "-"},        {1141, "+"},      {1142, "-"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.family);
    const ModelLine* line = FindModelLine(c.family);
    ASSERT_NE(line, nullptr);
    const ui::WindowDecl decl = BuildConfigWindowDecl(*line);
    std::vector<std::string> groups, labels;
    for (const ui::ControlDecl& control : decl.controls) {
      if (control.kind == ui::ControlKind::GroupBox) groups.push_back(control.caption);
      if (control.kind == ui::ControlKind::StaticText && !(control.flags & ui::kHidden)) {
        labels.push_back(control.caption);
      }
    }
    EXPECT_EQ(groups, c.groups);
    EXPECT_EQ(labels, c.labels);

    std::vector<std::pair<int, std::string>> buttons = c.buttons;
    buttons.insert(buttons.end(), shared.begin(), shared.end());
    if (std::string(c.family) == "50") {
      const auto ranges =
          withIds({1166, 1167, 1168, 1169, 1170, 1171, 1172, 1173, 1174, 1175, 1176});
      buttons.insert(buttons.end(), ranges.begin(), ranges.end());
    } else if (std::string(c.family) == "24") {
      const auto ranges =
          withIds({1154, 1155, 1156, 1157, 1158, 1159, 1161, 1162, 1163, 1164, 1165});
      buttons.insert(buttons.end(), ranges.begin(), ranges.end());
    } else {
      buttons.insert(buttons.end(), millivolt.begin(), millivolt.end());
      buttons.insert(buttons.end(), {{1026, "OFF"}, {1029, "UP"}, {1030, "DOWN"}});
    }
    for (const auto& [id, caption] : buttons) {
      const ui::ControlDecl* control = Find(decl, id);
      ASSERT_NE(control, nullptr) << id;
      EXPECT_EQ(control->caption, caption) << id;
    }

    ASSERT_EQ(decl.menuBar.size(), 2u);
    EXPECT_EQ(decl.menuBar[0].caption, "FILE");
    ASSERT_EQ(decl.menuBar[0].items.size(), 2u);
    EXPECT_EQ(decl.menuBar[0].items[0].caption, "OPEN");
    EXPECT_EQ(decl.menuBar[0].items[1].caption, "SAVE");
    EXPECT_EQ(decl.menuBar[1].caption, "TOOL");
    ASSERT_EQ(decl.menuBar[1].items.size(), 1u);
    EXPECT_EQ(decl.menuBar[1].items[0].caption, "RETURN TO DEFAULT");
  }
}

bool Overlap(const ui::Rect& a, const ui::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(ConfigDecl, VisibleControlsFitTheWindowAndDoNotOverlap) {
  for (const ModelLine& line : ModelLines()) {
    const ui::WindowDecl decl = BuildConfigWindowDecl(line);
    SCOPED_TRACE(decl.title);
    std::vector<const ui::ControlDecl*> placed;
    for (const ui::ControlDecl& c : decl.controls) {
      const ui::Rect& r = c.rect;
      EXPECT_TRUE(r.width > 0 && r.height > 0 && r.x >= 0 && r.y >= 0 &&
                  r.x + r.width <= decl.width && r.y + r.height <= decl.height)
          << c.id << " \"" << c.caption << "\"";
      // Group boxes hold other controls; hidden ones take a shown one's place.
      if (c.kind != ui::ControlKind::GroupBox && !(c.flags & ui::kHidden)) placed.push_back(&c);
    }
    for (size_t i = 0; i < placed.size(); ++i) {
      for (size_t j = i + 1; j < placed.size(); ++j) {
        EXPECT_FALSE(Overlap(placed[i]->rect, placed[j]->rect))
            << placed[i]->id << " \"" << placed[i]->caption << "\" and " << placed[j]->id << " \""
            << placed[j]->caption << "\"";
      }
    }
  }
}

}  // namespace
}  // namespace norvane::model
