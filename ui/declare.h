#pragma once
// Short constructors for window declarations, so a table reads like a
// resource script and names every field:
//
//   decl.controls = {
//       RadioButton(1000, "K", {12, 20, 30, 10}, kGroup),
//       Edit(1035, {60, 150, 24, 12}),
//       Spin(1144, 1035, {84, 150, 10, 12}),
//       DefaultButton(1, "OK", {0, 0, 0, 0}, kHidden),
//   };

#include <string>
#include <utility>

#include "ui/window.h"

namespace norvane::ui {

inline ControlDecl MakeControl(int id, ControlKind kind, std::string caption, Rect rect,
                               unsigned flags, int buddy = 0, std::string tooltip = {}) {
  return ControlDecl{id, kind, std::move(caption), rect, flags, buddy, std::move(tooltip)};
}

inline ControlDecl PushButton(int id, std::string caption, Rect rect, unsigned flags = 0,
                              std::string tooltip = {}) {
  return MakeControl(id, ControlKind::PushButton, std::move(caption), rect, flags, 0,
                     std::move(tooltip));
}
inline ControlDecl DefaultButton(int id, std::string caption, Rect rect, unsigned flags = 0) {
  return MakeControl(id, ControlKind::DefaultButton, std::move(caption), rect, flags);
}
inline ControlDecl RadioButton(int id, std::string caption, Rect rect, unsigned flags = 0) {
  return MakeControl(id, ControlKind::RadioButton, std::move(caption), rect, flags);
}
inline ControlDecl CheckBox(int id, std::string caption, Rect rect, unsigned flags = 0) {
  return MakeControl(id, ControlKind::CheckBox, std::move(caption), rect, flags);
}
inline ControlDecl Edit(int id, Rect rect, unsigned flags = 0) {
  return MakeControl(id, ControlKind::Edit, {}, rect, flags);
}
inline ControlDecl MultiLineEdit(int id, Rect rect, unsigned flags = 0) {
  return MakeControl(id, ControlKind::MultiLineEdit, {}, rect, flags);
}
// A multi-line edit for text laid out in columns (reports, answers): a
// fixed-width font and a vertical scroll bar.
inline ControlDecl TextDisplay(int id, Rect rect, unsigned flags = 0) {
  return MultiLineEdit(id, rect, flags | kFixedFont | kVScroll);
}
inline ControlDecl Label(std::string caption, Rect rect, unsigned flags = 0) {
  return MakeControl(kNoId, ControlKind::StaticText, std::move(caption), rect, flags);
}
// A label the logic writes to or shows and hides.
inline ControlDecl Label(int id, std::string caption, Rect rect, unsigned flags = 0) {
  return MakeControl(id, ControlKind::StaticText, std::move(caption), rect, flags);
}
inline ControlDecl GroupBox(std::string caption, Rect rect, unsigned flags = 0) {
  return MakeControl(kNoId, ControlKind::GroupBox, std::move(caption), rect, flags);
}
inline ControlDecl ListBox(int id, Rect rect, unsigned flags = 0) {
  return MakeControl(id, ControlKind::ListBox, {}, rect, flags);
}
inline ControlDecl ComboBox(int id, Rect rect, unsigned flags = 0) {
  return MakeControl(id, ControlKind::ComboBox, {}, rect, flags);
}
inline ControlDecl Spin(int id, int buddy, Rect rect, unsigned flags = 0) {
  return MakeControl(id, ControlKind::Spin, {}, rect, flags, buddy);
}
inline ControlDecl Icon(Rect rect) {
  return MakeControl(kNoId, ControlKind::Icon, {}, rect, 0);
}
inline ControlDecl HorizontalRule(Rect rect) {
  return MakeControl(kNoId, ControlKind::HorizontalRule, {}, rect, 0);
}

}  // namespace norvane::ui
