#pragma once
// How a declared window behaves, independent of any toolkit: radio groups,
// the Enter key's command, spin buddies and stepping, the order of sorted
// lists. Every front end asks these helpers so that all of them agree.

#include <string>
#include <vector>

#include "ui/window.h"

namespace norvane::ui {

// Index of the control with identifier `id` in `decl.controls`, or -1.
// Labels declared with kNoId are never found.
int FindControl(const WindowDecl& decl, int id);

bool IsPushButton(ControlKind kind);  // PushButton or DefaultButton
bool IsCheckable(ControlKind kind);   // RadioButton or CheckBox
bool HasList(ControlKind kind);       // ListBox or ComboBox
bool IsTextEntry(ControlKind kind);   // Edit, MultiLineEdit, ComboBox (its edit field)
// Controls the user can move the keyboard focus to by clicking them.
bool TakesFocus(ControlKind kind);

// Indices of the radio buttons in the group of the control at `index`. A group
// starts at a control with kGroup (or at the first control) and runs, in
// declaration order, up to the next control with kGroup; other kinds inside it
// take no part. Empty when the control at `index` is not a radio button.
std::vector<int> RadioGroup(const WindowDecl& decl, int index);

// The command that Enter gives when the focus is not on a push button: the
// identifier of the declared DefaultButton, else kIdOk.
int DefaultCommand(const WindowDecl& decl);

// The identifier of the edit a spin control steps: its declared buddy, or,
// with buddy 0, the control declared just before it when that is an edit.
// kNoId when there is none.
int SpinBuddy(const WindowDecl& decl, int spinIndex);

// Whether a menu bar or system menu item has the command `id`.
bool HasMenuCommand(const WindowDecl& decl, int id);

// One click on a spin's arrow: the buddy's text read as a whole number (blanks
// around it allowed; `fallback`, the spin's last position, when the text is no
// number) moves one step towards `high` (up) or `low` (down) and is kept
// within the range.
int StepSpin(const std::string& buddyText, int fallback, int low, int high, bool up);

// Case-insensitive byte order, the order of sorted list and combo boxes.
bool ListOrderLess(const std::string& a, const std::string& b);
// Sorts `items` into that order; equal items keep their order.
void SortListItems(std::vector<std::string>& items);
// Position of the first item equal to `text` ignoring case, or -1.
int FindListItem(const std::vector<std::string>& items, const std::string& text);

// Mistakes in a declaration that would make a window misbehave: identifiers
// used twice, spins without an edit to step, a second default button. Empty
// when the declaration is sound.
std::vector<std::string> CheckDeclaration(const WindowDecl& decl);

}  // namespace norvane::ui
