#pragma once
// The "DEBUG" window (DEBUG of the main window in service mode): single
// commands sent by hand. Input groups like a configuration window's, one
// button per command captioned with its code, and the answers of the
// information commands in a display at the bottom. The window holds the
// port the shell opened; programming mode is only what its own "91:P STA"
// and "99:P END" make it. COEF SET opens the coefficient debug window.

#include <span>

#include "link/code_tables.h"
#include "model/run_state.h"
#include "ui/window.h"

namespace norvane {
class DeviceLink;
}

namespace norvane::tools {

inline constexpr int kDebugResource = 129;

// Input groups. The radio buttons of a group follow one another in the order
// of the code table their captions come from; a button's code is the code
// at its position in that table.
inline constexpr int kIdDebugSensorFirst = 1000;  // SensorTypeTexts(): 1000..1015
inline constexpr int kIdDebugAdcFirst = 1016;     // MillivoltRangeTexts(): 1016..1023
inline constexpr int kIdDebugZeroPoint = 1024;
inline constexpr int kIdDebugSpanPoint = 1025;
inline constexpr int kIdDebugBurnoutFirst = 1026;  // BurnoutTexts(): 1026..1030
inline constexpr int kIdDebugBurnoutTime = 1031;
inline constexpr int kIdDebugPauseFirst = 1032;  // PauseOutputTexts(): 1032..1034
inline constexpr int kIdDebugPauseTime = 1035;
inline constexpr int kIdDebugUserZero = 1036;
inline constexpr int kIdDebugUserSpan = 1037;
inline constexpr int kIdDebugOutputFirst = 1038;  // OutputRangeTexts(): 1038..1040
inline constexpr int kIdDebugReply = 1054;

// Command buttons.
inline constexpr int kIdSendSensorType = 1041;
inline constexpr int kIdSendAdcRange = 1042;
inline constexpr int kIdSendTemp0 = 1043;
inline constexpr int kIdSendTemp100 = 1044;
inline constexpr int kIdSendBurnout = 1045;
inline constexpr int kIdSendBurnoutTime = 1046;
inline constexpr int kIdSendPauseOutput = 1047;
inline constexpr int kIdSendPauseTime = 1048;
inline constexpr int kIdSpareButton1 = 1049;  // "Button1": no command
inline constexpr int kIdSendUserZero = 1050;
inline constexpr int kIdSendUserSpan = 1051;
inline constexpr int kIdSpareButton2 = 1052;  // "Button1": no command
inline constexpr int kIdSendOutputRange = 1053;
inline constexpr int kIdStartProgramming = 1055;
inline constexpr int kIdEndProgramming = 1056;
inline constexpr int kIdRequestModel = 1057;
inline constexpr int kIdRequestSettings = 1058;
inline constexpr int kIdRequestModelInfo = 1059;
inline constexpr int kIdRequestCoefficientInfo = 1060;
inline constexpr int kIdCoefficientSet = 1061;

// A radio group: its first button and the table of its buttons' captions and
// codes.
struct DebugRadioGroup {
  int firstId;
  std::span<const CodeText> buttons;

  int LastId() const { return firstId + static_cast<int>(buttons.size()) - 1; }
};

DebugRadioGroup DebugSensorGroup();
DebugRadioGroup DebugAdcGroup();
DebugRadioGroup DebugBurnoutGroup();
DebugRadioGroup DebugPauseGroup();
DebugRadioGroup DebugOutputGroup();

ui::WindowDecl BuildDebugWindowDecl();

class DebugWindow final : public ui::Window {
 public:
  DebugWindow(RunState& run, DeviceLink& link);

  // ui::Window
  const ui::WindowDecl& Declaration() const override { return decl_; }
  void OnCommand(ui::Dialog& dialog, int id) override;

 private:
  void OpenCoefficientDebugWindow(ui::Dialog& dialog);

  RunState& run_;
  DeviceLink& link_;
  ui::WindowDecl decl_;
};

}  // namespace norvane::tools
