#pragma once
// A window with one control of every kind, laid out like the program's own
// windows, whose logic records what it hears.

#include <functional>
#include <string>
#include <vector>

#include "ui/window.h"

namespace norvane::ui::testing {

enum : int {
  kSensorK = 1000,
  kSensorPt100 = 1001,
  kSensorW3Re = 1002,
  kOutput15 = 1038,
  kOutput010 = 1039,
  kLock = 1050,
  kZeroEdit = 1024,
  kSpanEdit = 1025,
  kUnitLabel = 1100,
  kTimeEdit = 1035,
  kTimeSpin = 1144,
  kPortCombo = 1137,
  kFileList = 1200,
  kReplyEdit = 1054,
  kVersionLabel = 1101,
  kConfig = 1177,
  kUpload = 1179,
  kHiddenOk = 1300,
  kMenuOpen = 32771,
  kMenuSave = 32772,
  kMenuDefault = 32773,
  kMenuAbout = 16,
};

inline WindowDecl TestDeclaration() {
  WindowDecl decl;
  decl.resourceId = 999;
  decl.title = "RZTEST CONFIGURATION DIALOG";
  decl.width = 262;
  decl.height = 178;
  using K = ControlKind;
  decl.controls = {
      {kNoId, K::GroupBox, "SENSOR", {7, 3, 122, 42}, 0, 0, ""},
      {kSensorK, K::RadioButton, "K", {14, 14, 24, 10}, kGroup, 0, "type K thermocouple"},
      {kSensorPt100, K::RadioButton, "Pt100(ITS-90)", {44, 14, 62, 10}, 0, 0, ""},
      {kSensorW3Re, K::RadioButton, "W3Re/W25Re", {14, 28, 56, 10}, 0, 0, ""},
      {kNoId, K::GroupBox, "OUTPUT RANGE", {135, 3, 120, 42}, kGroup, 0, ""},
      {kOutput15, K::RadioButton, "1 - 5V", {142, 14, 36, 10}, kGroup, 0, ""},
      {kOutput010, K::RadioButton, "0 - 10V", {186, 14, 40, 10}, 0, 0, ""},
      {kLock, K::CheckBox, "LOCK", {142, 28, 34, 10}, kGroup, 0, ""},
      {kNoId, K::StaticText, "0%", {7, 53, 20, 8}, 0, 0, ""},
      {kZeroEdit, K::Edit, "", {29, 51, 48, 12}, kGroup, 0, ""},
      {kUnitLabel, K::StaticText, "mV", {81, 53, 16, 8}, 0, 0, ""},
      {kNoId, K::StaticText, "100%", {7, 69, 20, 8}, kAlignRight, 0, ""},
      {kSpanEdit, K::Edit, "", {29, 67, 48, 12}, 0, 0, ""},
      {kNoId, K::StaticText, "TIME", {135, 53, 20, 8}, 0, 0, ""},
      {kTimeEdit, K::Edit, "", {158, 51, 28, 12}, 0, 0, ""},
      {kTimeSpin, K::Spin, "", {186, 51, 10, 12}, 0, kTimeEdit, ""},
      {kNoId, K::StaticText, "SEC", {199, 53, 18, 8}, kAlignCenter, 0, ""},
      {kPortCombo, K::ComboBox, "", {135, 67, 60, 60}, kSorted | kVScroll, 0, ""},
      {kFileList, K::ListBox, "", {7, 85, 80, 40}, kSorted | kVScroll, 0, ""},
      {kReplyEdit, K::MultiLineEdit, "", {93, 85, 162, 40}, kReadOnly | kVScroll, 0, ""},
      {kNoId, K::HorizontalRule, "", {7, 131, 248, 1}, 0, 0, ""},
      {kNoId, K::Icon, "", {9, 139, 20, 20}, 0, 0, ""},
      {kVersionLabel, K::StaticText, "Norvane Version 1.1.0", {35, 145, 96, 8}, 0, 0, ""},
      {kConfig, K::PushButton, "CONFIG", {147, 138, 50, 14}, 0, 0, ""},
      {kUpload, K::PushButton, "UPLOAD", {147, 158, 50, 14}, kDisabled, 0, ""},
      {kIdCancel, K::PushButton, "EXIT", {205, 138, 50, 14}, 0, 0, ""},
      {kHiddenOk, K::DefaultButton, "OK", {205, 158, 50, 14}, kHidden, 0, ""},
  };
  decl.menuBar = {
      {0, "FILE", {{kMenuOpen, "OPEN", {}}, {kMenuSave, "SAVE", {}}}},
      {0, "TOOL", {{kMenuDefault, "RETURN TO DEFAULT", {}}}},
  };
  decl.systemMenu = {{0, "", {}}, {kMenuAbout, "Norvane VERSION INFO(&A)...", {}}};
  return decl;
}

// Records every event as "command 1177", "gained 1024", "lost 1024",
// "menu 16", "selection 1137", "drop 1137". By default kIdCancel ends the window and
// nothing else does (Enter never closes it). Hooks add behaviour per test.
class TestWindow : public Window {
 public:
  explicit TestWindow(WindowDecl decl = TestDeclaration()) : decl_(std::move(decl)) {}

  const WindowDecl& Declaration() const override { return decl_; }

  void OnInit(Dialog& dialog) override {
    if (onInit) onInit(dialog);
  }
  void OnCommand(Dialog& dialog, int id) override {
    events.push_back("command " + std::to_string(id));
    if (onCommand) {
      onCommand(dialog, id);
    } else if (id == kIdCancel) {
      dialog.End(kIdCancel);
    }
  }
  void OnFocusGained(Dialog&, int id) override { events.push_back("gained " + std::to_string(id)); }
  void OnFocusLost(Dialog& dialog, int id) override {
    events.push_back("lost " + std::to_string(id));
    if (onFocusLost) onFocusLost(dialog, id);
  }
  void OnMenu(Dialog&, int id) override { events.push_back("menu " + std::to_string(id)); }
  void OnSelectionChanged(Dialog&, int id) override {
    events.push_back("selection " + std::to_string(id));
  }
  void OnDropDown(Dialog& dialog, int id) override {
    events.push_back("drop " + std::to_string(id));
    if (onDropDown) onDropDown(dialog, id);
  }

  std::vector<std::string> events;
  std::function<void(Dialog&)> onInit;
  std::function<void(Dialog&, int)> onCommand;
  std::function<void(Dialog&, int)> onFocusLost;
  std::function<void(Dialog&, int)> onDropDown;

 private:
  WindowDecl decl_;
};

}  // namespace norvane::ui::testing
