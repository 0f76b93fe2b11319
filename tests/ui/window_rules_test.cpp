#include "ui/window_rules.h"

#include <gtest/gtest.h>

#include "tests/ui/test_window.h"
#include "ui/declare.h"

namespace norvane::ui {
namespace {

std::vector<int> GroupIds(const WindowDecl& decl, int id) {
  std::vector<int> ids;
  for (const int index : RadioGroup(decl, FindControl(decl, id))) {
    ids.push_back(decl.controls[index].id);
  }
  return ids;
}

TEST(WindowRules, RadioGroupsRunFromOneGroupMarkToTheNext) {
  WindowDecl decl;
  decl.controls = {
      RadioButton(1000, "A", {}),  // before any mark: the first group
      RadioButton(1001, "B", {}), GroupBox("G", {}, kGroup),
      RadioButton(1002, "C", {}),  // the group box opened this group
      Label(1003, "x", {}),        // other kinds inside take no part
      RadioButton(1004, "D", {}), RadioButton(1010, "E", {}, kGroup),
      RadioButton(1011, "F", {}), CheckBox(1020, "H", {}, kGroup),
      RadioButton(1021, "I", {}),  // a check box opened this one
  };
  struct Case {
    int id;
    std::vector<int> group;
  };
  const Case cases[] = {
      {1000, {1000, 1001}}, {1001, {1000, 1001}}, {1002, {1002, 1004}},
      {1004, {1002, 1004}}, {1010, {1010, 1011}}, {1011, {1010, 1011}},
      {1021, {1021}},       {1003, {}},           {1020, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(GroupIds(decl, c.id), c.group) << c.id;
}

TEST(WindowRules, DefaultCommandIsTheDeclaredDefaultButtonElseOk) {
  WindowDecl decl = testing::TestWindowDecl();
  EXPECT_EQ(DefaultCommand(decl), 1);
  decl.controls[0].id = 1177;
  EXPECT_EQ(DefaultCommand(decl), 1177);
  decl.controls[0].kind = ControlKind::PushButton;
  EXPECT_EQ(DefaultCommand(decl), kIdOk);
}

TEST(WindowRules, SpinStepsWithinItsRange) {
  struct Case {
    const char* text;
    int fallback;
    int low;
    int high;
    bool up;
    int result;
  };
  const Case cases[] = {
      {"10", 0, 0, 60, true, 11},   {"10", 0, 0, 60, false, 9},  {"60", 0, 0, 60, true, 60},
      {"0", 0, 0, 60, false, 0},    {"75", 0, 0, 60, false, 60},  // outside: back into range
      {"-5", 0, 0, 60, true, 0},    {" 7 ", 0, 0, 60, true, 8},   // blanks around the number
      {"abc", 30, 0, 60, true, 31}, {"", 30, 0, 60, false, 29},   // no number: last position
      {"7x", 30, 0, 60, true, 31},  {"50", 0, 100, 0, true, 49},  // reversed: up goes to high
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StepSpin(c.text, c.fallback, c.low, c.high, c.up), c.result)
        << c.text << (c.up ? " up" : " down");
  }
}

TEST(WindowRules, SpinBuddyIsDeclaredOrThePrecedingEdit) {
  WindowDecl decl;
  decl.controls = {
      Edit(1035, {}),    Spin(1144, 0, {}),     // buddy 0: the edit before it
      Edit(1062, {}),    Spin(1063, 1035, {}),  // declared
      Spin(1070, 0, {}),                        // the control before is a spin
  };
  EXPECT_EQ(SpinBuddy(decl, 1), 1035);
  EXPECT_EQ(SpinBuddy(decl, 3), 1035);
  EXPECT_EQ(SpinBuddy(decl, 4), kNoId);
}

TEST(WindowRules, SortedListsIgnoreCaseAndKeepEqualItemsInOrder) {
  std::vector<std::string> items = {"COM3", "com1", "COM10", "Com2", "COM1"};
  SortListItems(items);
  EXPECT_EQ(items, (std::vector<std::string>{"com1", "COM1", "COM10", "Com2", "COM3"}));
  EXPECT_EQ(FindListItem(items, "com2"), 3);
  EXPECT_EQ(FindListItem(items, "COM4"), -1);
}

TEST(WindowRules, DeclarationMistakesAreNamed) {
  WindowDecl decl = testing::TestWindowDecl();
  EXPECT_TRUE(CheckDeclaration(decl).empty());
  decl.controls.push_back(PushButton(1042, "AGAIN", {}));
  decl.controls.push_back(DefaultButton(1200, "CONFIG", {}));
  decl.controls.push_back(Spin(1201, 0, {}));
  decl.controls.push_back(PushButton(kNoId, "NAMELESS", {}));
  EXPECT_EQ(CheckDeclaration(decl), (std::vector<std::string>{
                                        "control 1042 is declared twice",
                                        "control 1200 is a second default button",
                                        "control 1201 is a spin without an edit to step",
                                        "a control without identifier is not a label: \"NAMELESS\"",
                                    }));
}

TEST(WindowRules, MenuCommandsOfMenuBarAndSystemMenu) {
  const WindowDecl decl = testing::TestWindowDecl();
  EXPECT_TRUE(HasMenuCommand(decl, 32772));
  EXPECT_TRUE(HasMenuCommand(decl, 16));
  EXPECT_FALSE(HasMenuCommand(decl, 0));  // popups and separators carry no command
  EXPECT_FALSE(HasMenuCommand(decl, 32773));
}

}  // namespace
}  // namespace norvane::ui
