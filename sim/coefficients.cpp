/*
 * Builds the conditioner's 64 coefficient codes once, lays out a unit's factory coefficient set
 * and its 21-point user table as fixed-width texts, and parses sent user-table values.
 * ConversionSet and UserTable keep each value as a string already in report form, so their Report
 * methods only concatenate them. The code table gives ConversionSet its order and tells numbers
 * from flags.
 */
#include "sim/coefficients.h"

#include <cmath>
#include <cstdio>

namespace norvane::sim {

namespace {

// The codes live in static storage so that the string_views stay valid.
struct CodeTable {
  std::array<std::string, 64> text;
  // Each code's view refers to the string at the same index of text.
  std::array<CoefficientCode, 64> codes{};

  CodeTable() {
    int n = 0;
    auto add = [&](char a, char b, char c, char d, bool isFlag) {
      text[n] = {a, b, c, d};
      codes[n] = {text[n], isFlag};
      ++n;
    };
    // Gains, downside upper limit, downside a/b, upside a/b, then the banks
    // of ten: upper limit, c, square-root flag, a0..a6.
    auto addConversion = [&](char first, int banks) {
      add(first, '0', '0', '0', false);
      add(first, '0', '0', '1', false);
      add(first + 1, '0', '0', '0', false);
      for (char group : {char(first + 2), char(first + 3)}) {
        add(group, '0', '0', '0', false);
        add(group, '0', '0', '1', false);
      }
      for (int bank = 0; bank < banks; ++bank) {
        char b = static_cast<char>('0' + bank);
        add(first + 4, b, '0', '0', false);
        add(first + 4, b, '1', '0', false);
        add(first + 4, b, '2', '0', true);
        for (char k = '0'; k <= '6'; ++k) add(first + 4, b, '3', k, false);
      }
    };
    // Each call adds seven fixed codes and ten per bank: 7 + 20 = 27 here and 7 + 30 = 37 below,
    // 64 in all, five of them flags.
    addConversion('0', 2);
    addConversion('5', 3);
  }
};

const CodeTable& Table() {
  static const CodeTable table;
  return table;
}

// A value in thousandths as sign, digit, point and three digits ("-0.900").
std::string Thousandths(int value) {
  char buffer[16];
  int magnitude = value < 0 ? -value : value;
  std::snprintf(buffer, sizeof buffer, "%c%d.%03d", value < 0 ? '-' : '+', magnitude / 1000,
                magnitude % 1000);
  return buffer;
}

}  // namespace

const std::array<CoefficientCode, 64>& CoefficientCodes() {
  return Table().codes;
}

std::string FormatCoefficientValue(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%+1.9e", value);
  std::string text(buffer);
  // A shorter text is returned unchanged; a longer one keeps its first 14 and last two characters,
  // giving 16.
  if (text.size() < 16) return text;
  return text.substr(0, 14) + text.substr(text.size() - 2);
}

ConversionSet::ConversionSet(std::string_view familyCode) {
  // Distinct, reproducible values: every coefficient differs from its
  // neighbours and from the same coefficient of another line, so a value that
  // lands in the wrong place shows.
  int family = familyCode.size() == 2 ? (familyCode[0] - '0') * 10 + (familyCode[1] - '0') : 0;
  const auto& codes = CoefficientCodes();
  int flag = 0;
  for (int i = 0; i < 64; ++i) {
    if (codes[i].isFlag) {
      // The flags alternate, starting with "1".
      values_[i] = (flag++ % 2 == 0) ? "1" : "0";
      continue;
    }
    // Example: family "21", i = 3 gives mantissa 1 + 0.046875 + 0.0021 = 1.048975 and exponent 3 %
    // 7 - 3 = 0; since 3 % 5 == 3 it is negated, so it becomes "-1.048975000e+00".
    double mantissa = 1.0 + 0.015625 * i + 0.0001 * family;
    double value = mantissa * std::pow(10.0, (i % 7) - 3);
    if (i % 5 == 3) value = -value;
    values_[i] = FormatCoefficientValue(value);
  }
}

int ConversionSet::NumberIndex(std::string_view code) {
  const auto& codes = CoefficientCodes();
  for (int i = 0; i < 64; ++i) {
    // A flag code is found but still answers -1, so a flag is reached only through FlagIndex.
    if (codes[i].code == code) return codes[i].isFlag ? -1 : i;
  }
  return -1;
}

int ConversionSet::FlagIndex(std::string_view prefix) {
  const auto& codes = CoefficientCodes();
  for (int i = 0; i < 64; ++i) {
    if (codes[i].isFlag && codes[i].code.substr(0, 3) == prefix) return i;
  }
  return -1;
}

std::string ConversionSet::Report() const {
  std::string report;
  report.reserve(949);
  for (const std::string& value : values_) report += value;
  return report;
}

UserTable::UserTable() {
  for (int point = 0; point < kValues / 2; ++point) {
    // Point 1 gives X "-0.900" and Y "+0.050"; point 20 gives "+1.000" for both.
    values_[2 * point] = Thousandths(-1000 + 100 * point);
    values_[2 * point + 1] = Thousandths(50 * point);
  }
}

ParameterCheck UserTable::StoredText(std::string_view text, std::string& stored) {
  std::string clean;
  for (char c : text) {
    // Bytes from 0x80 up are kept here and then refused below as non-digits.
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean.push_back(c);
  }
  char sign = '+';
  std::string_view rest(clean);
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
    sign = rest[0];
    rest.remove_prefix(1);
  }
  int points = 0;
  int digits = 0;
  int wholeDigits = 0;
  for (char c : rest) {
    if (c == '.') {
      ++points;
    } else if (c >= '0' && c <= '9') {
      ++digits;
      if (points == 0) ++wholeDigits;
    } else {
      return ParameterCheck::kMalformed;
    }
  }
  // An empty text, a lone sign, "." or "1.2.3" all end up here.
  if (digits == 0 || points > 1) return ParameterCheck::kMalformed;
  // Cutting a whole digit would store a tenth of the value.
  if (wholeDigits > 5) return ParameterCheck::kOutOfRange;
  // Only decimals and the point can be cut, since the whole part has at most five digits:
  // "12.345678" keeps "12.34", "12345.6" keeps "12345".
  std::string body(rest.substr(0, 5));
  if (body.size() < 5) {
    if (points == 1) {
      body.append(5 - body.size(), '0');
    } else {
      body.insert(0, 5 - body.size(), '0');
    }
  }
  stored = std::string(1, sign) + body;
  return ParameterCheck::kOk;
}

std::string UserTable::Report() const {
  std::string report;
  report.reserve(kValues * kValueWidth);
  for (const std::string& value : values_) report += value;
  return report;
}

}  // namespace norvane::sim
