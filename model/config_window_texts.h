#pragma once
// The configuration windows' own messages. The string-table messages (111,
// 112) live in link/message_table.h.

namespace norvane::model {

inline constexpr const char* kTextNoSelect = "No Select";
inline constexpr const char* kTextUnknownSensor = "ERR(tc)";
inline constexpr const char* kTextUnknownInputRange = "ERR(ir)";
// An unknown burn-out code is reported with the input range's text.
inline constexpr const char* kTextUnknownBurnout = "ERR(ir)";
inline constexpr const char* kTextUnknownOutputRange = "ERR(or)";
inline constexpr const char* kTextUnknownPauseOutput = "ERR(po)";
inline constexpr const char* kTextUserCoefficient = "USER COEFFICIENT NOT USABLE IN THIS VERSION";
inline constexpr const char* kTextFixedVoltageOutput = "Output Voltage(Fixed)";
inline constexpr const char* kTextFixedCurrentOutput = "Output 4-20mA(Fixed)";

// CONFIG.
inline constexpr const char* kTextAdcSelect = "ADC Select";
inline constexpr const char* kTextSpanOutOfRange = "ERR(InputRange SPAN)";
inline constexpr const char* kTextSensorFailed = "ERR(cmdTcType)";
inline constexpr const char* kTextRangeFailed = "ERR(cmdRange)";
inline constexpr const char* kTextOutputFailed = "ERR(cmdOut)";
inline constexpr const char* kTextZeroPointFailed = "ERR(cmdT_0)";
inline constexpr const char* kTextSpanPointFailed = "ERR(cmdT_100)";
inline constexpr const char* kTextBurnoutFailed = "ERR(cmdBurnout)";
inline constexpr const char* kTextPauseOutputFailed = "ERR(cmdPauseout)";
inline constexpr const char* kTextPauseTimeFailed = "ERR(cmdPauseoutTime)";

// User zero and span trim.
inline constexpr const char* kTextZeroFailed = "ERR(zero)";
inline constexpr const char* kTextSpanFailed = "ERR(span)";

}  // namespace norvane::model
