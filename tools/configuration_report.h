#pragma once
// The configuration report: the answer to "61" as readable lines, and for
// the 6150 line the user linearisation table of "63" after them. The
// formatters read any answer, a short one too (missing characters are
// empty); reading the report is one operation over the link.

#include <string>
#include <string_view>

#include "link/result_codes.h"

namespace norvane {
class DeviceLink;
}

namespace norvane::tools {

// The three reports: the 6150 line (6150, 6350) with its linearizer and
// table, the 6124 line (6124, 6324) without burn-out, and the others.
enum class ReportModel { kLinearised, kScale, kOther };

// By the family code of the conditioner's settings record ("50", "24", ...).
ReportModel ReportModelOf(std::string_view familyCode);

// The report of a "61" answer body (echo, status, record), one line ended by
// "\r\n" each: identification, an empty line, sensor or linearizer, input
// range, output range, the 0 % and 100 % points, burn-out (not for the 6150
// and 6124 lines), pause output and time, user zero and span.
std::string FormatConfigurationReport(std::string_view settingsAnswer, ReportModel model);

// The table of a "63" answer body of the 6150 line: a header line and the 21
// rows "01: " X, four blanks, Y.
std::string FormatLinearisationTable(std::string_view tableAnswer);

struct ReportReading {
  int result = kResultOk;  // the first failed exchange's; its message has been shown
  std::string text;        // the report, empty after a failure
};

// "61", then for the 6150 line "63", and the report of both: the table after
// an empty line.
ReportReading ReadConfigurationReport(DeviceLink& link, ReportModel model);

}  // namespace norvane::tools
