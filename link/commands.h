#pragma once
// The command set: one builder per command. Each formats its parameters,
// prefixes the command code, sends the text with SendCommand and returns its
// result (0 accepted). A failed builder has already shown the exchange's
// message; the caller then shows its own step message ("ERR(cmdTcType)" ...).
//
// Numeric parameters are the integers to send (edit texts go through
// TextToInt first); code-digit parameters are codes 0..15, sent as one
// upper-case hexadecimal digit. Widths are minimums: a wider value is sent
// with all its digits.

#include <string>
#include <string_view>

namespace norvane {

class DeviceLink;

// Settings of the configuration windows.
int SendSensorType(DeviceLink& link, int code);      // "01" + "%X"
int SendAdcRange(DeviceLink& link, int code);        // "02" + "%X"
int SendTemp0(DeviceLink& link, int value);          // "03" + "%+08d"
int SendTemp100(DeviceLink& link, int value);        // "04" + "%+08d"
int SendBurnout(DeviceLink& link, int code);         // "05" + "%X"
int SendBurnoutTime(DeviceLink& link, int seconds);  // "06" + "%02d"
int SendPauseOutput(DeviceLink& link, int code);     // "07" + "%X"
int SendPauseTime(DeviceLink& link, int seconds);    // "08" + "%02d"
int SendUserZero(DeviceLink& link, int value);       // "10" + "%+05d"
int SendUserSpan(DeviceLink& link, int value);       // "11" + "%+05d"
int SendOutputRange(DeviceLink& link, int code);     // "13" + "%X"
int SendReturnToDefault(DeviceLink& link);           // "29", waits up to 10 s per try

// Coefficients ("20"). A number goes as the 16-character coefficient value
// text after its four-digit code: "200000+1.000000000e+00". A value the text
// cannot carry (exponent of three digits, infinite, not a number) is not sent:
// the builder shows a message naming it and returns
// kResultValueNotRepresentable.
int SendCoefficient(DeviceLink& link, std::string_view code, std::string_view valueText);
int SendCoefficient(DeviceLink& link, std::string_view code, double value);
// "20" + flag prefix + flag text unchanged: ("912", "1") gives "209121".
int SendCoefficientFlag(DeviceLink& link, std::string_view flagPrefix, std::string_view flagText);
// User linearisation value k of the 6150/6350: "20" + "%04d" of k + the stored
// text unchanged ("200000+00100"). A text too long for a frame is not sent.
int SendLinearisationValue(DeviceLink& link, int index, std::string_view valueText);

// Factory adjustments.
int SendInternalAutoZero(DeviceLink& link);                       // "12"
int SendDaZeroStep(DeviceLink& link, int value);                  // "30" + "%05d"  (Up/DOWN)
int SendDaZeroValue(DeviceLink& link, int value);                 // "30" + "%+05d" (typed value)
int SendDaSpanStep(DeviceLink& link, int value);                  // "31" + "%05d"
int SendDaSpanValue(DeviceLink& link, int value);                 // "31" + "%+05d"
int SendInputAutoZero(DeviceLink& link);                          // "32", up to 10 s
int SendOffsetStep(DeviceLink& link, int value);                  // "33" + "%+06d" (Up/DOWN)
int SendOffsetValue(DeviceLink& link, int value);                 // "33" + "%+05d" (typed value)
int SendInputAutoSpan(DeviceLink& link);                          // "35", up to 10 s
int SendSerialNumber(DeviceLink& link, std::string_view serial);  // "41" + the text
int SaveFactoryConfiguration(DeviceLink& link);                   // "59", up to 10 s

// Requests; the answer is in link.LastAnswer.
int RequestModel(DeviceLink& link);            // "60": family code at positions 6 and 7
int RequestSettings(DeviceLink& link);         // "61": cut it with ParseSettings
int RequestModelInfo(DeviceLink& link);        // "62": model, versions, event log
int RequestCoefficientInfo(DeviceLink& link);  // "63": ParseCoefficientAnswer

// Programming mode: "91" with the first access code, then the second, through
// SendCommandPair; "99" ends it.
int StartProgramming(DeviceLink& link);
int EndProgramming(DeviceLink& link);

// The message SendCoefficient shows for a value it cannot send.
std::string CoefficientOutOfRangeMessage(std::string_view code, std::string_view valueText);

// The step message of the commands without one of their own ("20", "61",
// "62", "63" and every command sent by hand), shown after the exchange's.
inline constexpr const char* kTextTestFailed = "ERR(TEST)";

}  // namespace norvane
