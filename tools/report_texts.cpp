#include "tools/report_texts.h"

namespace norvane::tools {

namespace {

constexpr CodeText kReportSensors[] = {
    {0, "USER COEFFICIENT"},
    {1, "K"},
    {2, "E"},
    {3, "J"},
    {4, "T"},
    {5, "B"},
    {6, "R"},
    {7, "S"},
    {8, "N"},
    {9, "W3Re/W25Re"},
    {10, "W5Re/W26Re"},
    {11, "Pt100 (ITS-90)"},
    {12, "Pt100 (IPTS-68)"},
    {13, "JPt100 (IPTS-68)"},
    {14, "Pt50 (IPTS-68)"},
    {15, "uVSCALE"},
};

constexpr CodeText kLinearizer[] = {{0, "ON"}, {15, "OFF"}};

constexpr CodeText kReportMillivoltRanges[] = {
    {0, "20mV"},  {1, "40mV"},  {2, "80mV"},  {3, "160mV"},
    {4, "320mV"}, {5, "640mV"}, {6, "1.28V"}, {7, "2.56V"},
};

constexpr CodeText kLinearisedLowRanges[] = {{0, "500mA"}, {1, "1V"}, {2, "2V"}};

constexpr CodeText kFixedOutputs[] = {{0, "Voltage(Fixed)"}, {4, "4 - 20mA(Fixed)"}};

constexpr CodeText kLogKinds[] = {
    {1, "EVENT           "},
    {2, "ERROR OCCURRED  "},
    {3, "ERROR RECOVERED "},
    {4, "COMMAND         "},
};

constexpr CodeText kLogStates[] = {
    {1, ": INIT  "}, {2, ": RUN   "}, {3, ": PAUSE "}, {4, ": ERROR "}, {5, ": HALT  "},
};

constexpr CodeText kLogSources[] = {
    {1, ": WDT     "}, {2, ": PS      "}, {3, ": MEMORY  "}, {4, ": ADC     "},
    {5, ": DAOUT   "}, {6, ": TEMP    "}, {7, ": BURNOUT "},
};

constexpr CodeText kLogResults[] = {{0, ": SUCCESS "}, {1, ": ERROR   "}, {2, ": BUSY    "}};

}  // namespace

std::span<const CodeText> ReportSensorTexts() {
  return kReportSensors;
}
std::span<const CodeText> LinearizerTexts() {
  return kLinearizer;
}
std::span<const CodeText> ReportMillivoltRangeTexts() {
  return kReportMillivoltRanges;
}
std::span<const CodeText> LinearisedLowRangeTexts() {
  return kLinearisedLowRanges;
}
std::span<const CodeText> FixedOutputTexts() {
  return kFixedOutputs;
}
std::span<const CodeText> LogKindTexts() {
  return kLogKinds;
}
std::span<const CodeText> LogStateTexts() {
  return kLogStates;
}
std::span<const CodeText> LogSourceTexts() {
  return kLogSources;
}
std::span<const CodeText> LogResultTexts() {
  return kLogResults;
}

}  // namespace norvane::tools
