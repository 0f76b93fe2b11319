#pragma once
// A running window of the headless front end: its controls live in memory,
// start as declared (captions, hidden, disabled, read-only; nothing checked,
// no focus), and change only through the logic (the Dialog interface) and
// through what a user does (the User* operations, which refuse what a user
// could not do by throwing ScriptError).

#include <string>
#include <unordered_map>
#include <vector>

#include "ui/window.h"

namespace norvane::ui {

class HeadlessPlatform;

class HeadlessDialog final : public Dialog {
 public:
  HeadlessDialog(HeadlessPlatform& platform, Window& window);
  HeadlessDialog(const HeadlessDialog&) = delete;
  HeadlessDialog& operator=(const HeadlessDialog&) = delete;

  // Dialog. An identifier the window does not declare, or an operation the
  // control's kind does not have, throws std::logic_error.
  std::string Text(int id) const override;
  void SetText(int id, const std::string& text) override;
  bool IsChecked(int id) const override;
  void SetChecked(int id, bool checked) override;
  int CheckedRadio(int first, int last) const override;
  void CheckRadio(int first, int last, int id) override;
  void Show(int id, bool visible) override;
  bool IsVisible(int id) const override;
  void Enable(int id, bool enabled) override;
  bool IsEnabled(int id) const override;
  void SetFocus(int id) override;
  int Focus() const override;
  void SetListItems(int id, const std::vector<std::string>& items) override;
  std::vector<std::string> ListItems(int id) const override;
  int Selection(int id) const override;
  void Select(int id, int index) override;
  void SetSpinRange(int id, int low, int high) override;
  void SetTextLimit(int id, int maxChars) override;
  void SetStatusLine(const std::string& text) override;
  std::string StatusLine() const override { return statusLine_; }
  void End(int result) override;
  Platform& platform() override;

  // What a user does. The control must be declared, visible and enabled.
  // A click first moves the focus to the control; when a focus handler sends
  // the focus elsewhere, the click is lost, as on the desktop.
  void UserClick(int id);                          // push button, radio button or check box
  void UserCheck(int id);                          // radio button or check box only
  void UserType(int id, const std::string& text);  // focus, then the whole text
  void UserFocus(int id);
  void UserLeave(int id);  // `id` must have the focus; afterwards nothing has
  void UserSelect(int id, int index);
  void UserDropDown(int id);  // combo box only: opens its list, which the logic may refill
  void UserSpin(int id, bool up);
  void UserEnter();   // the focused push button, else the default command
  void UserEscape();  // kIdCancel
  void UserClose();   // the close box: kIdCancel unless the cancel button is disabled
  void UserMenu(int id);

  const std::string& Title() const { return decl_.title; }
  bool Ended() const { return ended_; }
  int Result() const { return result_; }
  Window& window() { return window_; }

  // One line per control, after a header line with the title and the focus:
  //   dump: window "TITLE" focus=1036
  //   dump: 1042 push "START" checked=- visible=1 enabled=1
  //   dump: 1035 edit "10" checked=- visible=1 enabled=1 readonly=0
  //   dump: 1137 combo "COM1" checked=- visible=1 enabled=1 readonly=0 selection=0 items=["COM1"]
  //   dump: 1144 spin "" checked=- visible=1 enabled=1 range=0..60
  // and, once the window has set one, its status line last:
  //   dump: status "6121-A01 serial 150101 ... CONFIG written and read back 14:03:12"
  std::vector<std::string> Dump() const;

 private:
  struct Control {
    const ControlDecl* decl = nullptr;
    std::string text;
    bool checked = false;
    bool visible = true;
    bool enabled = true;
    bool readOnly = false;
    std::vector<std::string> items;
    int selection = -1;
    int spinLow = 0;
    int spinHigh = 100;
    int spinPosition = 0;
    int textLimit = 0;
  };

  int IndexOf(int id) const;  // throws std::logic_error
  Control& At(int id) { return controls_[IndexOf(id)]; }
  const Control& At(int id) const { return controls_[IndexOf(id)]; }
  Control& UserTarget(int id);  // throws ScriptError
  // Moves the focus with its events; true when it ended where it was sent.
  bool MoveFocus(int id);
  void Click(Control& control);
  void DropFocusFrom(int id);

  HeadlessPlatform& platform_;
  Window& window_;
  WindowDecl decl_;
  std::vector<Control> controls_;
  std::unordered_map<int, int> index_;
  int focus_ = 0;
  std::string statusLine_;
  bool statusLineShown_ = false;  // set at least once, so the dump shows it
  bool ended_ = false;
  int result_ = 0;
};

}  // namespace norvane::ui
