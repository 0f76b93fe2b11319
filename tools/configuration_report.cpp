#include "tools/configuration_report.h"

#include <cstdio>

#include "link/code_tables.h"
#include "link/commands.h"
#include "link/device_link.h"
#include "link/settings_record.h"
#include "tools/answer_fields.h"
#include "tools/report_texts.h"

namespace norvane::tools {

namespace {

constexpr int kTablePoints = 21;
constexpr std::size_t kTableStart = 4;  // X of point 1 in the answer body
constexpr std::size_t kTableValueWidth = 6;

// A labelled line; the code's text, or the code itself when no table has it.
void AddCodeLine(std::string& report, const char* label,
                 std::initializer_list<std::span<const CodeText>> tables, const std::string& code) {
  const char* text = TextOfCodeField(tables, code);
  report.append(label).append(text != nullptr ? text : code).append(kLineEnd);
}

void AddLine(std::string& report, const char* label, const std::string& value) {
  report.append(label).append(value).append(kLineEnd);
}

}  // namespace

ReportModel ReportModelOf(std::string_view familyCode) {
  if (familyCode == kUserTableFamily) return ReportModel::kLinearised;
  if (familyCode == "24") return ReportModel::kScale;
  return ReportModel::kOther;
}

std::string FormatConfigurationReport(std::string_view settingsAnswer, ReportModel model) {
  SettingsRecord r;
  ParseSettings(settingsAnswer, r);
  std::string report = IdentificationLines(settingsAnswer) + kLineEnd;

  if (model == ReportModel::kLinearised) {
    AddCodeLine(report, kLabelLinearizer, {LinearizerTexts()}, r.sensorType);
  } else {
    AddCodeLine(report, kLabelSensorType, {ReportSensorTexts()}, r.sensorType);
  }

  switch (model) {
    case ReportModel::kLinearised:
      AddCodeLine(report, kLabelInputRange, {LinearisedLowRangeTexts(), ScaleRangeTexts()},
                  r.inputRange);
      break;
    case ReportModel::kScale:
      AddCodeLine(report, kLabelInputRange, {ScaleRangeTexts()}, r.inputRange);
      break;
    case ReportModel::kOther:
      AddCodeLine(report, kLabelInputRange, {ReportMillivoltRangeTexts()}, r.inputRange);
      break;
  }

  if (const char* output =
          TextOfCodeField({OutputRangeTexts(), FixedOutputTexts()}, r.outputRange)) {
    AddLine(report, kLabelOutputRange, output);
  } else {
    AddLine(report, kLabelUnknownOutputRange, r.outputRange);
  }

  AddLine(report, kLabelZeroPoint, r.zeroPoint);
  AddLine(report, kLabelSpanPoint, r.spanPoint);
  if (model == ReportModel::kOther) {
    AddCodeLine(report, kLabelBurnout, {BurnoutTexts()}, r.burnout);
  }
  AddCodeLine(report, kLabelPauseOutput, {PauseOutputTexts()}, r.pauseOutput);
  AddLine(report, kLabelPauseTime, r.pauseTime);
  AddLine(report, kLabelUserZero, r.userZero);
  AddLine(report, kLabelUserSpan, r.userSpan);
  return report;
}

std::string FormatLinearisationTable(std::string_view tableAnswer) {
  std::string table = std::string(kTableHeader) + kLineEnd;
  for (int point = 1; point <= kTablePoints; ++point) {
    const std::size_t x = kTableStart + 2 * kTableValueWidth * (point - 1);
    char number[16];
    std::snprintf(number, sizeof number, "%02d: ", point);
    table.append(number)
        .append(FieldAt(tableAnswer, x, kTableValueWidth))
        .append(kTableColumnGap)
        .append(FieldAt(tableAnswer, x + kTableValueWidth, kTableValueWidth))
        .append(kLineEnd);
  }
  return table;
}

ReportReading ReadConfigurationReport(DeviceLink& link, ReportModel model) {
  ReportReading reading;
  reading.result = RequestSettings(link);
  if (reading.result != kResultOk) return reading;
  std::string report = FormatConfigurationReport(link.LastAnswer, model);
  if (model == ReportModel::kLinearised) {
    reading.result = RequestCoefficientInfo(link);
    if (reading.result != kResultOk) return reading;
    report.append(kLineEnd).append(FormatLinearisationTable(link.LastAnswer));
  }
  reading.text = std::move(report);
  return reading;
}

}  // namespace norvane::tools
