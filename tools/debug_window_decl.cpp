// The declaration of the command debug window: the input groups down the
// left, each with its command buttons beside it; the programming, information
// and COEF SET buttons in a column on the right; the answers at the bottom.

#include <vector>

#include "tools/debug_window.h"
#include "ui/declare.h"

namespace norvane::tools {

using namespace norvane::ui;

DebugRadioGroup DebugSensorGroup() {
  return {kIdDebugSensorFirst, SensorTypeTexts()};
}
DebugRadioGroup DebugAdcGroup() {
  return {kIdDebugAdcFirst, MillivoltRangeTexts()};
}
DebugRadioGroup DebugBurnoutGroup() {
  return {kIdDebugBurnoutFirst, BurnoutTexts()};
}
DebugRadioGroup DebugPauseGroup() {
  return {kIdDebugPauseFirst, PauseOutputTexts()};
}
DebugRadioGroup DebugOutputGroup() {
  return {kIdDebugOutputFirst, OutputRangeTexts()};
}

namespace {

// Layout in dialog units.
constexpr int kMargin = 7;
constexpr int kGroupWidth = 316;
constexpr int kInset = 8;   // from a group's left edge to its first control
constexpr int kTitle = 11;  // from a group's top to its first row
constexpr int kPitch = 12;  // between rows of radio buttons
constexpr int kColumnGap = 4;
constexpr int kRadioHeight = 10;
constexpr int kEditHeight = 12;
constexpr int kButtonWidth = 60;
constexpr int kButtonHeight = 14;
constexpr int kCommandX = kMargin + kGroupWidth + 6;    // buttons beside the groups
constexpr int kColumnX = kCommandX + kButtonWidth + 6;  // the column on the right
constexpr int kWindowWidth = kColumnX + kButtonWidth + kMargin;

// The buttons of a group in rows of columnWidths.size(), the first starting
// the group.
void AddRadios(std::vector<ControlDecl>& out, const DebugRadioGroup& group, int top,
               const std::vector<int>& columnWidths) {
  const int columns = static_cast<int>(columnWidths.size());
  for (int i = 0; i < static_cast<int>(group.buttons.size()); ++i) {
    int x = kMargin + kInset;
    for (int c = 0; c < i % columns; ++c) x += columnWidths[c] + kColumnGap;
    const int y = top + kTitle + (i / columns) * kPitch;
    out.push_back(RadioButton(group.firstId + i, group.buttons[i].text,
                              {x, y, columnWidths[i % columns], kRadioHeight},
                              i == 0 ? kGroup : 0u));
  }
}

void AddGroup(std::vector<ControlDecl>& out, const char* caption, int top, int height) {
  out.push_back(GroupBox(caption, {kMargin, top, kGroupWidth, height}));
}

// A labelled edit on a group's row.
void AddEdit(std::vector<ControlDecl>& out, const char* label, int labelWidth, int id, int x, int y,
             int width) {
  out.push_back(Label(label, {x, y + 2, labelWidth, 8}));
  out.push_back(Edit(id, {x + labelWidth + 2, y, width, kEditHeight}, kGroup));
}

void AddCommand(std::vector<ControlDecl>& out, int id, const char* caption, int x, int y) {
  out.push_back(PushButton(id, caption, {x, y, kButtonWidth, kButtonHeight}, kGroup));
}

}  // namespace

WindowDecl BuildDebugWindowDecl() {
  WindowDecl decl;
  decl.resourceId = kDebugResource;
  decl.title = "DEBUG";
  decl.width = kWindowWidth;
  decl.height = 400;
  std::vector<ControlDecl>& out = decl.controls;

  int y = 5;
  AddGroup(out, "SENSOR TYPE", y, 62);
  AddRadios(out, DebugSensorGroup(), y, {94, 64, 64, 70});
  AddCommand(out, kIdSendSensorType, "01:T/C TYPE", kCommandX, y + 24);

  y = 71;
  AddGroup(out, "ADC RANGE", y, 38);
  AddRadios(out, DebugAdcGroup(), y, {40, 40, 40, 64});
  AddCommand(out, kIdSendAdcRange, "02:RANGE", kCommandX, y + 12);

  y = 113;
  AddGroup(out, "TEMP RANGE", y, 34);
  AddEdit(out, "0%", 16, kIdDebugZeroPoint, kMargin + kInset, y + 14, 56);
  AddEdit(out, "100%", 20, kIdDebugSpanPoint, kMargin + kInset + 90, y + 14, 56);
  AddCommand(out, kIdSendTemp0, "03:TMP 0%", kCommandX, y + 2);
  AddCommand(out, kIdSendTemp100, "04:TMP 100%", kCommandX, y + 18);

  y = 151;
  AddGroup(out, "BURN-OUT", y, 40);
  AddRadios(out, DebugBurnoutGroup(), y, {34, 44, 52, 28, 36});
  AddEdit(out, "OUTPUT TRANSIENT TIME", 96, kIdDebugBurnoutTime, kMargin + kInset, y + 24, 24);
  AddCommand(out, kIdSendBurnout, "05:BURN", kCommandX, y + 4);
  AddCommand(out, kIdSendBurnoutTime, "06:BURNt", kCommandX, y + 22);

  y = 195;
  AddGroup(out, "PAUSE", y, 40);
  AddRadios(out, DebugPauseGroup(), y, {34, 28, 36});
  AddEdit(out, "OUTPUT TRANSIENT TIME", 96, kIdDebugPauseTime, kMargin + kInset, y + 24, 24);
  AddCommand(out, kIdSendPauseOutput, "07:OPUT@P", kCommandX, y + 4);
  AddCommand(out, kIdSendPauseTime, "08:SENDt@P", kCommandX, y + 22);

  y = 239;
  AddGroup(out, "USER ZERO/SPAN ADJUSTMENT", y, 34);
  AddEdit(out, "ZERO", 20, kIdDebugUserZero, kMargin + kInset, y + 14, 50);
  AddEdit(out, "SPAN", 20, kIdDebugUserSpan, kMargin + kInset + 90, y + 14, 50);
  AddCommand(out, kIdSendUserZero, "10:USR ZERO", kCommandX, y + 2);
  AddCommand(out, kIdSendUserSpan, "11:USR SPAN", kCommandX, y + 18);

  y = 277;
  AddGroup(out, "OUTPUT RANGE", y, 26);
  AddRadios(out, DebugOutputGroup(), y, {44, 44, 48});
  AddCommand(out, kIdSendOutputRange, "13:O RANGE", kCommandX, y + 7);

  // The reply display across the window.
  out.push_back(TextDisplay(kIdDebugReply, {kMargin, 309, kWindowWidth - 2 * kMargin, 84}, kGroup));

  // The column on the right: programming mode, the information commands,
  // the coefficient debug window, two spare buttons, and the window's own.
  AddCommand(out, kIdStartProgramming, "91:P STA", kColumnX, 7);
  AddCommand(out, kIdEndProgramming, "99:P END", kColumnX, 25);
  AddCommand(out, kIdRequestModel, "60:MDL INFO", kColumnX, 49);
  AddCommand(out, kIdRequestSettings, "61:SET", kColumnX, 67);
  AddCommand(out, kIdRequestModelInfo, "62:MDL INFO", kColumnX, 85);
  AddCommand(out, kIdRequestCoefficientInfo, "63:COEF INFO", kColumnX, 103);
  AddCommand(out, kIdCoefficientSet, "COEF SET", kColumnX, 127);
  AddCommand(out, kIdSpareButton1, "Button1", kColumnX, 151);
  AddCommand(out, kIdSpareButton2, "Button1", kColumnX, 169);
  out.push_back(DefaultButton(kIdOk, "OK", {kColumnX, 265, kButtonWidth, kButtonHeight}, kGroup));
  out.push_back(PushButton(kIdCancel, "CANCEL", {kColumnX, 283, kButtonWidth, kButtonHeight}));
  return decl;
}

}  // namespace norvane::tools
