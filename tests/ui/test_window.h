#pragma once
// A small window for the dialog layer's tests: two radio groups, a check box,
// edits (one read-only, one with a spin), a sorted combo box, a list, buttons
// in every state, a hidden default button and menus. Its logic records every
// event it hears; tests can add behaviour per event.

#include <functional>
#include <string>
#include <vector>

#include "ui/declare.h"
#include "ui/window.h"

namespace norvane::ui::testing {

inline WindowDecl TestWindowDecl() {
  WindowDecl decl;
  decl.title = "TEST WINDOW";
  decl.width = 200;
  decl.height = 150;
  decl.controls = {
      DefaultButton(1, "OK", {}, kHidden),
      PushButton(2, "EXIT", {}),
      GroupBox("SENSOR", {}, kGroup),
      RadioButton(1000, "K", {}, kGroup),
      RadioButton(1001, "E", {}),
      RadioButton(1002, "J", {}),
      RadioButton(1010, "HOLD", {}, kGroup),
      RadioButton(1011, "UP", {}),
      CheckBox(1020, "LOG", {}, kGroup),
      Edit(1024, {}),
      Edit(1025, {}),
      MakeControl(1035, ControlKind::Edit, "10", {}, 0),
      Spin(1144, 1035, {}),
      MakeControl(1030, ControlKind::Edit, "FIXED", {}, kReadOnly),
      ComboBox(1137, {}, kSorted),
      ListBox(1136, {}),
      PushButton(1042, "START", {}),
      PushButton(1163, "PREVIOUS", {}, kDisabled),
      PushButton(1147, "DEBUG", {}, kHidden),
  };
  decl.menuBar = {{0, "FILE", {{32771, "OPEN", {}}, {32772, "SAVE", {}}}}};
  decl.systemMenu = {{0, "", {}}, {16, "ABOUT", {}}};
  return decl;
}

class RecordingWindow : public Window {
 public:
  explicit RecordingWindow(WindowDecl decl = TestWindowDecl()) : decl_(std::move(decl)) {}

  const WindowDecl& Declaration() const override { return decl_; }

  void OnInit(Dialog& dialog) override {
    events.push_back("init");
    if (onInit) onInit(dialog);
  }
  void OnCommand(Dialog& dialog, int id) override {
    events.push_back("command " + std::to_string(id));
    if (onCommand) {
      onCommand(dialog, id);
    } else {
      Window::OnCommand(dialog, id);
    }
  }
  void OnFocusGained(Dialog& dialog, int id) override {
    events.push_back("gained " + std::to_string(id));
    if (onFocusGained) onFocusGained(dialog, id);
  }
  void OnFocusLost(Dialog& dialog, int id) override {
    events.push_back("lost " + std::to_string(id));
    if (onFocusLost) onFocusLost(dialog, id);
  }
  void OnMenu(Dialog& dialog, int id) override {
    (void)dialog;
    events.push_back("menu " + std::to_string(id));
  }
  void OnSelectionChanged(Dialog& dialog, int id) override {
    events.push_back("selection " + std::to_string(id) + " " + dialog.Text(id));
  }
  void OnDropDown(Dialog& dialog, int id) override {
    events.push_back("drop " + std::to_string(id));
    if (onDropDown) onDropDown(dialog, id);
  }

  std::vector<std::string> events;
  std::function<void(Dialog&)> onInit;
  std::function<void(Dialog&, int)> onCommand;  // replaces the default End on OK/Cancel
  std::function<void(Dialog&, int)> onFocusGained;
  std::function<void(Dialog&, int)> onFocusLost;
  std::function<void(Dialog&, int)> onDropDown;

 private:
  WindowDecl decl_;
};

}  // namespace norvane::ui::testing
