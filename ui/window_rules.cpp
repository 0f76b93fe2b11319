#include "ui/window_rules.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "ui/data_exchange.h"

namespace norvane::ui {
namespace {

bool MenuHas(const std::vector<MenuDecl>& items, int id) {
  return std::any_of(items.begin(), items.end(), [id](const MenuDecl& item) {
    return (item.id != 0 && item.id == id) || MenuHas(item.items, id);
  });
}

int Fold(unsigned char c) {
  return std::tolower(c);
}

}  // namespace

int FindControl(const WindowDecl& decl, int id) {
  if (id == kNoId) return -1;
  for (size_t i = 0; i < decl.controls.size(); ++i) {
    if (decl.controls[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

bool IsPushButton(ControlKind kind) {
  return kind == ControlKind::PushButton || kind == ControlKind::DefaultButton;
}

bool IsCheckable(ControlKind kind) {
  return kind == ControlKind::RadioButton || kind == ControlKind::CheckBox;
}

bool HasList(ControlKind kind) {
  return kind == ControlKind::ListBox || kind == ControlKind::ComboBox;
}

bool IsTextEntry(ControlKind kind) {
  return kind == ControlKind::Edit || kind == ControlKind::MultiLineEdit ||
         kind == ControlKind::ComboBox;
}

bool TakesFocus(ControlKind kind) {
  return IsPushButton(kind) || IsCheckable(kind) || IsTextEntry(kind) ||
         kind == ControlKind::ListBox;
}

std::vector<int> RadioGroup(const WindowDecl& decl, int index) {
  const std::vector<ControlDecl>& controls = decl.controls;
  const int count = static_cast<int>(controls.size());
  if (index < 0 || index >= count || controls[index].kind != ControlKind::RadioButton) return {};
  int start = index;
  while (start > 0 && !(controls[start].flags & kGroup)) --start;
  std::vector<int> group;
  for (int i = start; i < count; ++i) {
    if (i > start && (controls[i].flags & kGroup)) break;
    if (controls[i].kind == ControlKind::RadioButton) group.push_back(i);
  }
  return group;
}

int DefaultCommand(const WindowDecl& decl) {
  for (const ControlDecl& control : decl.controls) {
    if (control.kind == ControlKind::DefaultButton && control.id != kNoId) return control.id;
  }
  return kIdOk;
}

int SpinBuddy(const WindowDecl& decl, int spinIndex) {
  const ControlDecl& spin = decl.controls.at(spinIndex);
  int buddy = kNoId;
  if (spin.buddy != 0) {
    buddy = FindControl(decl, spin.buddy);
  } else if (spinIndex > 0) {
    buddy = spinIndex - 1;
  }
  if (buddy < 0) return kNoId;
  const ControlDecl& edit = decl.controls[buddy];
  return edit.kind == ControlKind::Edit ? edit.id : kNoId;
}

bool HasMenuCommand(const WindowDecl& decl, int id) {
  return id != 0 && (MenuHas(decl.menuBar, id) || MenuHas(decl.systemMenu, id));
}

int StepSpin(const std::string& buddyText, int fallback, int low, int high, bool up) {
  long long value = ReadWholeNumber(buddyText).value_or(fallback);
  const long long toward = up ? high : low;
  const long long away = up ? low : high;
  value += toward >= away ? 1 : -1;
  const long long lowest = std::min(low, high);
  const long long highest = std::max(low, high);
  return static_cast<int>(std::clamp(value, lowest, highest));
}

bool ListOrderLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return Fold(static_cast<unsigned char>(x)) < Fold(static_cast<unsigned char>(y));
  });
}

void SortListItems(std::vector<std::string>& items) {
  std::stable_sort(items.begin(), items.end(), ListOrderLess);
}

int FindListItem(const std::vector<std::string>& items, const std::string& text) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (!ListOrderLess(items[i], text) && !ListOrderLess(text, items[i]))
      return static_cast<int>(i);
  }
  return -1;
}

std::vector<std::string> CheckDeclaration(const WindowDecl& decl) {
  std::vector<std::string> problems;
  std::set<int> seen;
  int defaultButtons = 0;
  for (size_t i = 0; i < decl.controls.size(); ++i) {
    const ControlDecl& control = decl.controls[i];
    const std::string name = "control " + std::to_string(control.id);
    if (control.id != kNoId && !seen.insert(control.id).second) {
      problems.push_back(name + " is declared twice");
    }
    if (control.kind == ControlKind::DefaultButton && ++defaultButtons == 2) {
      problems.push_back(name + " is a second default button");
    }
    if (control.kind == ControlKind::Spin && SpinBuddy(decl, static_cast<int>(i)) == kNoId) {
      problems.push_back(name + " is a spin without an edit to step");
    }
    if (control.id == kNoId && control.kind != ControlKind::StaticText &&
        control.kind != ControlKind::GroupBox && control.kind != ControlKind::Icon &&
        control.kind != ControlKind::HorizontalRule) {
      problems.push_back("a control without identifier is not a label: \"" + control.caption +
                         "\"");
    }
  }
  return problems;
}

}  // namespace norvane::ui
