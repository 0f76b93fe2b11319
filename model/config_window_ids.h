#pragma once
// Control and menu identifiers shared by the five configuration windows. The
// sensor and input range buttons and the CONFIG button differ per model line
// and come from its ModelLine.

namespace norvane::model {

// Buttons.
inline constexpr int kIdEnterCatcher = 1;  // hidden default button "OK"
inline constexpr int kIdExit = 2;
inline constexpr int kIdRef = 1143;
inline constexpr int kIdUpload = 1179;
inline constexpr int kIdLogInfo = 1133;
inline constexpr int kIdDownload = 1146;

// The identifiers of every sensor button (1000..1015) and input range button
// (1016..1023, 1154..1176) of all lines lie in these spans.
inline constexpr int kIdSensorFirst = 1000;
inline constexpr int kIdSensorLast = 1015;

// Scale.
inline constexpr int kIdZeroPoint = 1024;  // 0 % edit
inline constexpr int kIdSpanPoint = 1025;  // 100 % edit
inline constexpr int kIdZeroUnit = 1151;   // unit labels that follow the input range
inline constexpr int kIdSpanUnit = 1152;

// Burn-out: codes 0..4 are buttons 1026..1030; 1027 and 1028 (codes 1 and 2,
// detection current off) are never shown but carry a record's code.
inline constexpr int kIdBurnoutOff = 1026;
inline constexpr int kIdBurnoutOffUp = 1027;
inline constexpr int kIdBurnoutOffDown = 1028;
inline constexpr int kIdBurnoutUp = 1029;
inline constexpr int kIdBurnoutDown = 1030;

// Pause: codes 0..2 are buttons 1032..1034.
inline constexpr int kIdPauseHold = 1032;
inline constexpr int kIdPauseUp = 1033;
inline constexpr int kIdPauseDown = 1034;
inline constexpr int kIdPauseTime = 1035;
inline constexpr int kIdPauseTimeSpin = 1144;

// User zero and span trim.
inline constexpr int kIdUserZero = 1036;
inline constexpr int kIdUserSpan = 1037;
inline constexpr int kIdZeroUp = 1139;
inline constexpr int kIdZeroDown = 1140;
inline constexpr int kIdSpanUp = 1141;
inline constexpr int kIdSpanDown = 1142;

// Output range: codes 1..3 are buttons 1038..1040; 1138 names a fixed output.
inline constexpr int kIdOutput1To5V = 1038;
inline constexpr int kIdOutput0To5V = 1039;
inline constexpr int kIdOutput0To10V = 1040;
inline constexpr int kIdFixedOutput = 1138;

// Menu commands.
inline constexpr int kMenuOpen = 32771;
inline constexpr int kMenuSave = 32772;
inline constexpr int kMenuReturnToDefault = 32773;

}  // namespace norvane::model
