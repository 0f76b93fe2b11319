/*
 * Holds the fixed code tables of the single-character settings and hands each out as a span over
 * its static array. Callers look a text up with TextOfCode and send a code with CodeDigit. The
 * tables are not all dense or zero-based: scale ranges start at 3 and output ranges at 1.
 */
#include "link/code_tables.h"

#include <cstdio>

namespace norvane {

namespace {

constexpr CodeText kSensorTypes[] = {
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
    {11, "Pt100(ITS-90)"},
    {12, "Pt100(IPTS-68)"},
    {13, "JPt100"},
    {14, "Pt50"},
    {15, "uV SCALE"},
};

constexpr CodeText kMillivoltRanges[] = {
    {0, "20mV"},  {1, "40mV"},  {2, "80mV"},  {3, "160mV"},
    {4, "320mV"}, {5, "640mV"}, {6, "1.28V"}, {7, "2.56V(2.3V)"},
};

// Codes 0..2 are absent here, so TextOfCode gives nullptr for them.
constexpr CodeText kScaleRanges[] = {
    {3, "4V"},  {4, "8V"},   {5, "16V"},   {6, "32V"},   {7, "60V"},   {8, "2mA"},
    {9, "4mA"}, {10, "8mA"}, {11, "16mA"}, {12, "32mA"}, {13, "50mA"},
};

constexpr CodeText kBurnouts[] = {
    {0, "OFF"}, {1, "OFF-UP"}, {2, "OFF-DOWN"}, {3, "UP"}, {4, "DOWN"},
};

constexpr CodeText kPauseOutputs[] = {{0, "HOLD"}, {1, "UP"}, {2, "DOWN"}};

constexpr CodeText kOutputRanges[] = {{1, "1 - 5V"}, {2, "0 - 5V"}, {3, "0 - 10V"}};

}  // namespace

std::span<const CodeText> SensorTypeTexts() {
  return kSensorTypes;
}
std::span<const CodeText> MillivoltRangeTexts() {
  return kMillivoltRanges;
}
std::span<const CodeText> ScaleRangeTexts() {
  return kScaleRanges;
}
std::span<const CodeText> BurnoutTexts() {
  return kBurnouts;
}
std::span<const CodeText> PauseOutputTexts() {
  return kPauseOutputs;
}
std::span<const CodeText> OutputRangeTexts() {
  return kOutputRanges;
}

// A linear scan that returns the first entry with the code.
const char* TextOfCode(std::span<const CodeText> table, int code) {
  for (const CodeText& entry : table) {
    if (entry.code == code) return entry.text;
  }
  return nullptr;
}

// Only codes 0..15 give one digit: 15 gives "F" but 16 gives "10". The unsigned cast turns a
// negative code into a long digit string, which still fits the 16-byte buffer.
std::string CodeDigit(int code) {
  char digit[16];
  std::snprintf(digit, sizeof digit, "%X", static_cast<unsigned>(code));
  return digit;
}

}  // namespace norvane
