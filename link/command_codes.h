#pragma once
// The two-digit command codes of the conditioner protocol, each written once.

namespace norvane::command {

inline constexpr char kSensorType[] = "01";
inline constexpr char kAdcRange[] = "02";
inline constexpr char kTemp0[] = "03";
inline constexpr char kTemp100[] = "04";
inline constexpr char kBurnout[] = "05";
inline constexpr char kBurnoutTime[] = "06";
inline constexpr char kPauseOutput[] = "07";
inline constexpr char kPauseTime[] = "08";
inline constexpr char kUserZero[] = "10";
inline constexpr char kUserSpan[] = "11";
inline constexpr char kInternalAutoZero[] = "12";
inline constexpr char kOutputRange[] = "13";
inline constexpr char kCoefficient[] = "20";
inline constexpr char kReturnToDefault[] = "29";
inline constexpr char kDaZero[] = "30";
inline constexpr char kDaSpan[] = "31";
inline constexpr char kInputAutoZero[] = "32";
inline constexpr char kOffset[] = "33";
inline constexpr char kInputAutoSpan[] = "35";
inline constexpr char kSerialNumber[] = "41";
inline constexpr char kSaveFactoryConfiguration[] = "59";
inline constexpr char kRequestModel[] = "60";
inline constexpr char kRequestSettings[] = "61";
inline constexpr char kRequestModelInfo[] = "62";
inline constexpr char kRequestCoefficientInfo[] = "63";
inline constexpr char kStartProgramming[] = "91";
inline constexpr char kEndProgramming[] = "99";

// The two access codes of the programming start, tried in this order.
inline constexpr char kAccessCodeFirst[] = "58205820582058205820";
inline constexpr char kAccessCodeSecond[] = "733107550793350XNZLB";

}  // namespace norvane::command
