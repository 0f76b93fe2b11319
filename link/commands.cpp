#include "link/commands.h"

#include <cstdio>

#include "link/c_numeric_scope.h"
#include "link/code_tables.h"
#include "link/coefficient_table.h"
#include "link/command_codes.h"
#include "link/device_link.h"
#include "link/result_codes.h"
#include "link/text_number.h"

namespace norvane {

namespace {

// The command code followed by one integer in a printf-style format.
int SendNumber(DeviceLink& link, const char* code, const char* format, int value) {
  return link.SendCommand(code + FormatInt(format, value));
}

int SendCodeDigit(DeviceLink& link, const char* code, int digit) {
  return link.SendCommand(code + CodeDigit(digit));
}

int SendText(DeviceLink& link, const char* code, std::string_view text) {
  std::string command(code);
  command += text;
  return link.SendCommand(command);
}

}  // namespace

int SendSensorType(DeviceLink& link, int code) {
  return SendCodeDigit(link, command::kSensorType, code);
}
int SendAdcRange(DeviceLink& link, int code) {
  return SendCodeDigit(link, command::kAdcRange, code);
}
int SendTemp0(DeviceLink& link, int value) {
  return SendNumber(link, command::kTemp0, "%+08d", value);
}
int SendTemp100(DeviceLink& link, int value) {
  return SendNumber(link, command::kTemp100, "%+08d", value);
}
int SendBurnout(DeviceLink& link, int code) {
  return SendCodeDigit(link, command::kBurnout, code);
}
int SendBurnoutTime(DeviceLink& link, int seconds) {
  return SendNumber(link, command::kBurnoutTime, "%02d", seconds);
}
int SendPauseOutput(DeviceLink& link, int code) {
  return SendCodeDigit(link, command::kPauseOutput, code);
}
int SendPauseTime(DeviceLink& link, int seconds) {
  return SendNumber(link, command::kPauseTime, "%02d", seconds);
}
int SendUserZero(DeviceLink& link, int value) {
  return SendNumber(link, command::kUserZero, "%+05d", value);
}
int SendUserSpan(DeviceLink& link, int value) {
  return SendNumber(link, command::kUserSpan, "%+05d", value);
}
int SendOutputRange(DeviceLink& link, int code) {
  return SendCodeDigit(link, command::kOutputRange, code);
}
int SendReturnToDefault(DeviceLink& link) {
  return link.SendCommand(command::kReturnToDefault);
}

std::string CoefficientOutOfRangeMessage(std::string_view code, std::string_view valueText) {
  std::string message = "COEFFICIENT ";
  message += code;
  message += ": VALUE ";
  message += valueText;
  message += " IS OUT OF RANGE AND WAS NOT SENT.";
  return message;
}

namespace {

// `shownValue` names the value in the message when it cannot be sent.
int SendCoefficientNumber(DeviceLink& link, std::string_view code, double value,
                          std::string_view shownValue) {
  if (!CoefficientValueFits(value)) {
    link.Notifier().ShowMessage(CoefficientOutOfRangeMessage(code, shownValue),
                                ui::MessageButtons::Ok, ui::MessageIcon::Warning);
    return kResultValueNotRepresentable;
  }
  std::string command(command::kCoefficient);
  command += code;
  command += FormatCoefficientValue(value);
  return link.SendCommand(command);
}

}  // namespace

int SendCoefficient(DeviceLink& link, std::string_view code, std::string_view valueText) {
  return SendCoefficientNumber(link, code, TextToReal(valueText), valueText);
}

int SendCoefficient(DeviceLink& link, std::string_view code, double value) {
  char shown[64];
  {
    const CNumericScope cRules;
    std::snprintf(shown, sizeof shown, "%.10g", value);
  }
  return SendCoefficientNumber(link, code, value, shown);
}

int SendCoefficientFlag(DeviceLink& link, std::string_view flagPrefix, std::string_view flagText) {
  std::string command(command::kCoefficient);
  command += flagPrefix;
  command += flagText;
  return link.SendCommand(command);
}

int SendLinearisationValue(DeviceLink& link, int index, std::string_view valueText) {
  std::string command = command::kCoefficient + FormatInt("%04d", index);
  command += valueText;
  return link.SendCommand(command);
}

int SendInternalAutoZero(DeviceLink& link) {
  return link.SendCommand(command::kInternalAutoZero);
}
int SendDaZeroStep(DeviceLink& link, int value) {
  return SendNumber(link, command::kDaZero, "%05d", value);
}
int SendDaZeroValue(DeviceLink& link, int value) {
  return SendNumber(link, command::kDaZero, "%+05d", value);
}
int SendDaSpanStep(DeviceLink& link, int value) {
  return SendNumber(link, command::kDaSpan, "%05d", value);
}
int SendDaSpanValue(DeviceLink& link, int value) {
  return SendNumber(link, command::kDaSpan, "%+05d", value);
}
int SendInputAutoZero(DeviceLink& link) {
  return link.SendCommand(command::kInputAutoZero);
}
int SendOffsetStep(DeviceLink& link, int value) {
  return SendNumber(link, command::kOffset, "%+06d", value);
}
int SendOffsetValue(DeviceLink& link, int value) {
  return SendNumber(link, command::kOffset, "%+05d", value);
}
int SendInputAutoSpan(DeviceLink& link) {
  return link.SendCommand(command::kInputAutoSpan);
}
int SendSerialNumber(DeviceLink& link, std::string_view serial) {
  return SendText(link, command::kSerialNumber, serial);
}
int SaveFactoryConfiguration(DeviceLink& link) {
  return link.SendCommand(command::kSaveFactoryConfiguration);
}

int RequestModel(DeviceLink& link) {
  return link.SendCommand(command::kRequestModel);
}
int RequestSettings(DeviceLink& link) {
  return link.SendCommand(command::kRequestSettings);
}
int RequestModelInfo(DeviceLink& link) {
  return link.SendCommand(command::kRequestModelInfo);
}
int RequestCoefficientInfo(DeviceLink& link) {
  return link.SendCommand(command::kRequestCoefficientInfo);
}

int StartProgramming(DeviceLink& link) {
  const std::string first = std::string(command::kStartProgramming) + command::kAccessCodeFirst;
  const std::string second = std::string(command::kStartProgramming) + command::kAccessCodeSecond;
  return link.SendCommandPair(first, second);
}

int EndProgramming(DeviceLink& link) {
  return link.SendCommand(command::kEndProgramming);
}

}  // namespace norvane
