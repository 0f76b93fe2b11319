#include "ui/headless/headless_dialog.h"

#include <algorithm>
#include <stdexcept>

#include "ui/headless/headless_platform.h"
#include "ui/headless/script.h"
#include "ui/headless/transcript_text.h"
#include "ui/window_rules.h"

namespace norvane::ui {
namespace {

const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::PushButton:
      return "push";
    case ControlKind::DefaultButton:
      return "default";
    case ControlKind::RadioButton:
      return "radio";
    case ControlKind::CheckBox:
      return "check";
    case ControlKind::Edit:
      return "edit";
    case ControlKind::MultiLineEdit:
      return "multiedit";
    case ControlKind::StaticText:
      return "static";
    case ControlKind::GroupBox:
      return "group";
    case ControlKind::ListBox:
      return "list";
    case ControlKind::ComboBox:
      return "combo";
    case ControlKind::Spin:
      return "spin";
    case ControlKind::Icon:
      return "icon";
    case ControlKind::HorizontalRule:
      return "rule";
  }
  return "?";
}

// For messages: "control 1024 is an edit, not a button".
const char* KindNoun(ControlKind kind) {
  switch (kind) {
    case ControlKind::PushButton:
      return "a push button";
    case ControlKind::DefaultButton:
      return "a default button";
    case ControlKind::RadioButton:
      return "a radio button";
    case ControlKind::CheckBox:
      return "a check box";
    case ControlKind::Edit:
      return "an edit";
    case ControlKind::MultiLineEdit:
      return "a multi-line edit";
    case ControlKind::StaticText:
      return "a label";
    case ControlKind::GroupBox:
      return "a group box";
    case ControlKind::ListBox:
      return "a list box";
    case ControlKind::ComboBox:
      return "a combo box";
    case ControlKind::Spin:
      return "a spin";
    case ControlKind::Icon:
      return "an icon";
    case ControlKind::HorizontalRule:
      return "a rule";
  }
  return "a control";
}

std::string Name(int id) {
  return "control " + std::to_string(id);
}

}  // namespace

HeadlessDialog::HeadlessDialog(HeadlessPlatform& platform, Window& window)
    : platform_(platform), window_(window), decl_(window.Declaration()) {
  controls_.resize(decl_.controls.size());
  for (size_t i = 0; i < decl_.controls.size(); ++i) {
    const ControlDecl& decl = decl_.controls[i];
    Control& control = controls_[i];
    control.decl = &decl;
    if (decl.kind != ControlKind::ListBox && decl.kind != ControlKind::Spin) {
      control.text = decl.caption;
    }
    control.visible = !(decl.flags & kHidden);
    control.enabled = !(decl.flags & kDisabled);
    control.readOnly = (decl.flags & kReadOnly) != 0;
    if (decl.id != kNoId && !index_.emplace(decl.id, static_cast<int>(i)).second) {
      throw std::logic_error("window \"" + decl_.title + "\" declares " + Name(decl.id) + " twice");
    }
  }
}

int HeadlessDialog::IndexOf(int id) const {
  const auto found = index_.find(id);
  if (found == index_.end()) {
    throw std::logic_error("window \"" + decl_.title + "\" has no " + Name(id));
  }
  return found->second;
}

// ---- Dialog ----------------------------------------------------------------

std::string HeadlessDialog::Text(int id) const {
  const Control& control = At(id);
  switch (control.decl->kind) {
    case ControlKind::ListBox:
      return control.selection >= 0 ? control.items[control.selection] : std::string();
    case ControlKind::Spin:
      throw std::logic_error(Name(id) + " is a spin; read its buddy edit");
    default:
      return control.text;
  }
}

void HeadlessDialog::SetText(int id, const std::string& text) {
  Control& control = At(id);
  const ControlKind kind = control.decl->kind;
  if (kind == ControlKind::ListBox || kind == ControlKind::Spin) {
    throw std::logic_error(Name(id) + " has no text to set");
  }
  control.text = text;
  if (kind == ControlKind::ComboBox) control.selection = FindListItem(control.items, text);
}

bool HeadlessDialog::IsChecked(int id) const {
  const Control& control = At(id);
  if (!IsCheckable(control.decl->kind)) throw std::logic_error(Name(id) + " cannot be checked");
  return control.checked;
}

void HeadlessDialog::SetChecked(int id, bool checked) {
  Control& control = At(id);
  if (!IsCheckable(control.decl->kind)) throw std::logic_error(Name(id) + " cannot be checked");
  control.checked = checked;
}

int HeadlessDialog::CheckedRadio(int first, int last) const {
  for (int id = first; id <= last; ++id) {
    const auto found = index_.find(id);
    if (found == index_.end()) continue;
    const Control& control = controls_[found->second];
    if (control.decl->kind == ControlKind::RadioButton && control.checked) return id;
  }
  return 0;
}

void HeadlessDialog::CheckRadio(int first, int last, int id) {
  if (id != 0 && (id < first || id > last || At(id).decl->kind != ControlKind::RadioButton)) {
    throw std::logic_error(Name(id) + " is not a radio button in " + std::to_string(first) + ".." +
                           std::to_string(last));
  }
  for (Control& control : controls_) {
    const int cid = control.decl->id;
    if (control.decl->kind == ControlKind::RadioButton && cid >= first && cid <= last) {
      control.checked = cid == id;
    }
  }
}

void HeadlessDialog::Show(int id, bool visible) {
  At(id).visible = visible;
  if (!visible) DropFocusFrom(id);
}

bool HeadlessDialog::IsVisible(int id) const {
  return At(id).visible;
}

void HeadlessDialog::Enable(int id, bool enabled) {
  At(id).enabled = enabled;
  if (!enabled) DropFocusFrom(id);
}

bool HeadlessDialog::IsEnabled(int id) const {
  return At(id).enabled;
}

void HeadlessDialog::SetFocus(int id) {
  if (id != 0) IndexOf(id);
  MoveFocus(id);
}

int HeadlessDialog::Focus() const {
  return focus_;
}

void HeadlessDialog::SetListItems(int id, const std::vector<std::string>& items) {
  Control& control = At(id);
  if (!HasList(control.decl->kind)) throw std::logic_error(Name(id) + " has no list");
  control.items = items;
  if (control.decl->flags & kSorted) SortListItems(control.items);
  control.selection = -1;
  // Refilling a combo box empties its edit field as well.
  if (control.decl->kind == ControlKind::ComboBox) control.text.clear();
}

std::vector<std::string> HeadlessDialog::ListItems(int id) const {
  const Control& control = At(id);
  if (!HasList(control.decl->kind)) throw std::logic_error(Name(id) + " has no list");
  return control.items;
}

int HeadlessDialog::Selection(int id) const {
  const Control& control = At(id);
  if (!HasList(control.decl->kind)) throw std::logic_error(Name(id) + " has no list");
  return control.selection;
}

void HeadlessDialog::Select(int id, int index) {
  Control& control = At(id);
  if (!HasList(control.decl->kind)) throw std::logic_error(Name(id) + " has no list");
  // A position outside the list selects nothing, as on the desktop.
  const bool inList = index >= 0 && index < static_cast<int>(control.items.size());
  control.selection = inList ? index : -1;
  if (control.decl->kind == ControlKind::ComboBox) {
    control.text = inList ? control.items[index] : std::string();
  }
}

void HeadlessDialog::SetSpinRange(int id, int low, int high) {
  Control& control = At(id);
  if (control.decl->kind != ControlKind::Spin) throw std::logic_error(Name(id) + " is no spin");
  control.spinLow = low;
  control.spinHigh = high;
  control.spinPosition = std::clamp(control.spinPosition, std::min(low, high), std::max(low, high));
}

void HeadlessDialog::SetTextLimit(int id, int maxChars) {
  Control& control = At(id);
  if (!IsTextEntry(control.decl->kind)) throw std::logic_error(Name(id) + " takes no typing");
  control.textLimit = maxChars > 0 ? maxChars : 0;
}

void HeadlessDialog::SetStatusLine(const std::string& text) {
  statusLine_ = text;
  statusLineShown_ = true;
}

void HeadlessDialog::End(int result) {
  ended_ = true;
  result_ = result;
}

Platform& HeadlessDialog::platform() {
  return platform_;
}

// ---- Focus -----------------------------------------------------------------

bool HeadlessDialog::MoveFocus(int id) {
  if (focus_ == id) return true;
  const int old = focus_;
  // While the old control hears of its loss the focus is nowhere, so a
  // handler that takes it back (validation) is obeyed and the move ends.
  focus_ = 0;
  if (old != 0) window_.OnFocusLost(*this, old);
  if (focus_ != 0) return focus_ == id;
  focus_ = id;
  if (id != 0) window_.OnFocusGained(*this, id);
  return focus_ == id;
}

void HeadlessDialog::DropFocusFrom(int id) {
  if (focus_ == id) MoveFocus(0);
}

// ---- What the user does ------------------------------------------------------

HeadlessDialog::Control& HeadlessDialog::UserTarget(int id) {
  const auto found = index_.find(id);
  if (found == index_.end()) {
    throw ScriptError("window \"" + decl_.title + "\" has no " + Name(id));
  }
  Control& control = controls_[found->second];
  if (!control.visible) throw ScriptError(Name(id) + " is hidden");
  if (!control.enabled) throw ScriptError(Name(id) + " is disabled");
  return control;
}

void HeadlessDialog::UserClick(int id) {
  Control& control = UserTarget(id);
  const ControlKind kind = control.decl->kind;
  if (!IsPushButton(kind) && !IsCheckable(kind)) {
    throw ScriptError(Name(id) + " is " + KindNoun(kind) + ", not a button");
  }
  Click(control);
}

void HeadlessDialog::UserCheck(int id) {
  Control& control = UserTarget(id);
  const ControlKind kind = control.decl->kind;
  if (!IsCheckable(kind)) {
    throw ScriptError(Name(id) + " is " + KindNoun(kind) + ", not a radio button or check box");
  }
  Click(control);
}

void HeadlessDialog::Click(Control& control) {
  const int id = control.decl->id;
  if (!MoveFocus(id) || ended_ || !control.visible || !control.enabled) {
    platform_.Record("click lost: the focus went to " + std::to_string(focus_));
    return;
  }
  if (control.decl->kind == ControlKind::RadioButton) {
    const int index = IndexOf(id);
    for (const int member : RadioGroup(decl_, index)) controls_[member].checked = member == index;
  } else if (control.decl->kind == ControlKind::CheckBox) {
    control.checked = !control.checked;
  }
  window_.OnCommand(*this, id);
}

void HeadlessDialog::UserType(int id, const std::string& text) {
  Control& control = UserTarget(id);
  const ControlKind kind = control.decl->kind;
  if (!IsTextEntry(kind)) throw ScriptError(Name(id) + " is " + KindNoun(kind) + ", not an edit");
  if (control.readOnly && kind != ControlKind::ComboBox)
    throw ScriptError(Name(id) + " is read-only");
  if (!MoveFocus(id)) {
    throw ScriptError(Name(id) + " did not keep the focus; it went to " + std::to_string(focus_));
  }
  control.text = text;
  if (control.textLimit > 0 && static_cast<int>(text.size()) > control.textLimit) {
    control.text.resize(control.textLimit);
  }
  if (kind == ControlKind::ComboBox) {
    control.selection = FindListItem(control.items, control.text);
    window_.OnSelectionChanged(*this, id);
  }
}

void HeadlessDialog::UserFocus(int id) {
  Control& control = UserTarget(id);
  if (!TakesFocus(control.decl->kind)) {
    throw ScriptError(Name(id) + " is " + KindNoun(control.decl->kind) + ", which takes no focus");
  }
  MoveFocus(id);
}

void HeadlessDialog::UserLeave(int id) {
  if (index_.find(id) == index_.end()) {
    throw ScriptError("window \"" + decl_.title + "\" has no " + Name(id));
  }
  if (focus_ != id) {
    throw ScriptError(Name(id) + " does not have the focus (" +
                      (focus_ == 0 ? std::string("nothing has") : Name(focus_) + " has") + ")");
  }
  MoveFocus(0);
}

void HeadlessDialog::UserSelect(int id, int index) {
  Control& control = UserTarget(id);
  const ControlKind kind = control.decl->kind;
  if (!HasList(kind)) throw ScriptError(Name(id) + " is " + KindNoun(kind) + ", not a list");
  const int count = static_cast<int>(control.items.size());
  if (index < 0 || index >= count) {
    throw ScriptError(Name(id) + " has no entry " + std::to_string(index) + " (it has " +
                      std::to_string(count) + ")");
  }
  if (!MoveFocus(id)) {
    throw ScriptError(Name(id) + " did not keep the focus; it went to " + std::to_string(focus_));
  }
  control.selection = index;
  if (kind == ControlKind::ComboBox) control.text = control.items[index];
  window_.OnSelectionChanged(*this, id);
}

void HeadlessDialog::UserDropDown(int id) {
  Control& control = UserTarget(id);
  const ControlKind kind = control.decl->kind;
  if (kind != ControlKind::ComboBox) {
    throw ScriptError(Name(id) + " is " + KindNoun(kind) + ", not a combo box");
  }
  // The press on the arrow moves the focus to the box first, as on the desktop.
  if (!MoveFocus(id)) {
    throw ScriptError(Name(id) + " did not keep the focus; it went to " + std::to_string(focus_));
  }
  window_.OnDropDown(*this, id);
}

void HeadlessDialog::UserSpin(int id, bool up) {
  Control& spin = UserTarget(id);
  if (spin.decl->kind != ControlKind::Spin) {
    throw ScriptError(Name(id) + " is " + KindNoun(spin.decl->kind) + ", not a spin");
  }
  const int buddy = SpinBuddy(decl_, IndexOf(id));
  if (buddy == kNoId) throw std::logic_error(Name(id) + " has no edit to step");
  Control& edit = At(buddy);
  spin.spinPosition = StepSpin(edit.text, spin.spinPosition, spin.spinLow, spin.spinHigh, up);
  edit.text = std::to_string(spin.spinPosition);
}

void HeadlessDialog::UserEnter() {
  if (focus_ != 0) {
    const Control& focused = At(focus_);
    if (IsPushButton(focused.decl->kind) && focused.visible && focused.enabled) {
      window_.OnCommand(*this, focus_);
      return;
    }
  }
  const int command = DefaultCommand(decl_);
  const auto found = index_.find(command);
  if (found != index_.end() && !controls_[found->second].enabled) {
    platform_.Record("enter: default button " + std::to_string(command) + " is disabled");
    return;
  }
  window_.OnCommand(*this, command);
}

void HeadlessDialog::UserEscape() {
  window_.OnCommand(*this, kIdCancel);
}

void HeadlessDialog::UserClose() {
  const auto found = index_.find(kIdCancel);
  if (found != index_.end() && !controls_[found->second].enabled) {
    platform_.Record("close: cancel button " + std::to_string(kIdCancel) + " is disabled");
    return;
  }
  window_.OnCommand(*this, kIdCancel);
}

void HeadlessDialog::UserMenu(int id) {
  if (!HasMenuCommand(decl_, id)) {
    throw ScriptError("window \"" + decl_.title + "\" has no menu command " + std::to_string(id));
  }
  window_.OnMenu(*this, id);
}

// ---- Dump --------------------------------------------------------------------

std::vector<std::string> HeadlessDialog::Dump() const {
  std::vector<std::string> lines;
  lines.push_back("dump: window " + QuoteForTranscript(decl_.title) +
                  " focus=" + std::to_string(focus_));
  for (const Control& control : controls_) {
    const ControlKind kind = control.decl->kind;
    std::string line = "dump: " + std::to_string(control.decl->id) + " " + KindName(kind) + " ";
    line +=
        QuoteForTranscript(kind == ControlKind::ListBox
                               ? (control.selection >= 0 ? control.items[control.selection] : "")
                               : control.text);
    line += IsCheckable(kind) ? (control.checked ? " checked=1" : " checked=0") : " checked=-";
    line += control.visible ? " visible=1" : " visible=0";
    line += control.enabled ? " enabled=1" : " enabled=0";
    if (IsTextEntry(kind)) line += control.readOnly ? " readonly=1" : " readonly=0";
    if (control.decl->flags & kFixedFont) line += " font=fixed";
    if (HasList(kind)) {
      line += " selection=" + std::to_string(control.selection) + " items=[";
      for (size_t i = 0; i < control.items.size(); ++i) {
        if (i > 0) line += ",";
        line += QuoteForTranscript(control.items[i]);
      }
      line += "]";
    }
    if (kind == ControlKind::Spin) {
      line += " range=" + std::to_string(control.spinLow) + ".." + std::to_string(control.spinHigh);
    }
    lines.push_back(line);
  }
  if (statusLineShown_) lines.push_back("dump: status " + QuoteForTranscript(statusLine_));
  return lines;
}

}  // namespace norvane::ui
