#pragma once
// The fixed texts of the configuration report and the event log: the labels
// of their lines and the code tables they decode with. Codes whose texts are
// the windows' own come from link/code_tables.h (burn-out, pause, the
// selectable output ranges, the voltage and current ranges); the tables here
// are the report's own spellings and the log's codes.

#include <span>

#include "link/code_tables.h"

namespace norvane::tools {

// Identification, in both texts.
inline constexpr char kLabelModel[] = "Model : ";
inline constexpr char kLabelHardwareVersion[] = "Hardware version : ";
inline constexpr char kLabelSoftwareVersion[] = "Software version : ";
inline constexpr char kLabelSerialNumber[] = "Serial Number : ";

// The configuration report; every label ends in its blank.
inline constexpr char kLabelSensorType[] = "SENSOR TYPE: ";
inline constexpr char kLabelLinearizer[] = "LINEARIZER: ";
inline constexpr char kLabelInputRange[] = "INPUT RANGE: ";
inline constexpr char kLabelOutputRange[] = "OUTPUT RANGE: ";
// An output range code outside the tables, with another capitalisation.
inline constexpr char kLabelUnknownOutputRange[] = "Output Range: ";
inline constexpr char kLabelZeroPoint[] = "INPUT 0      0%: ";
inline constexpr char kLabelSpanPoint[] = "INPUT SPAN 100%: ";
inline constexpr char kLabelBurnout[] = "@BURN-OUT, KEEP OUTPUT: ";
inline constexpr char kLabelPauseOutput[] = "@PAUSE, KEEP OUTPUT: ";
inline constexpr char kLabelPauseTime[] = "@PAUSE, OUTPUT TRANSIENT TIME: ";
inline constexpr char kLabelUserZero[] = "USER ZERO: ";
inline constexpr char kLabelUserSpan[] = "USER SPAN: ";

// The user linearisation table: the header line, and between a row's X and Y.
inline constexpr char kTableHeader[] =
    "     "
    "  X   "
    "      "
    "  Y   ";
inline constexpr char kTableColumnGap[] = "    ";

// Sensor type codes 0..15 as the report names them.
std::span<const CodeText> ReportSensorTexts();
// The 6150/6350 sensor codes: linearisation on (0) or off (15).
std::span<const CodeText> LinearizerTexts();
// Input ranges 0..7 of the temperature and millivolt models.
std::span<const CodeText> ReportMillivoltRangeTexts();
// Input ranges 0..2 that only the 6150/6350 report names.
std::span<const CodeText> LinearisedLowRangeTexts();
// Output range codes of a fixed output: 0 (voltage) and 4 (4 - 20 mA).
std::span<const CodeText> FixedOutputTexts();

// The event log. A field's code is two decimal digits.
inline constexpr char kLogLinePrefix[] = "LOG";
inline constexpr char kUnknownLogKind[] = "??? ";
inline constexpr char kUnknownLogState[] = ": ???   ";
inline constexpr char kUnknownLogDetail[] = ": ???     ";

// Kinds 1..4, padded to 16 characters.
std::span<const CodeText> LogKindTexts();
// Device states 1..5, padded to 8 characters.
std::span<const CodeText> LogStateTexts();
// Error sources 1..7 (kinds 2 and 3), padded to 10 characters.
std::span<const CodeText> LogSourceTexts();
// Command results 0..2 (kind 4), padded to 10 characters.
std::span<const CodeText> LogResultTexts();

}  // namespace norvane::tools
