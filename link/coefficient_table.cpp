/*
 * Describes each coefficient row by code, description and kind (Number or Flag), and works out at
 * compile time where each value starts in the answer to "63". ParseCoefficientAnswer uses those
 * starts to cut the answer into per-row texts. FormatCoefficientValue and CoefficientValueFits
 * turn numbers into "%+1.9e" texts under the "C" numeric rules, so the decimal point is always
 * '.'. Flag rows are keyed by the first three characters of their code rather than the whole code.
 */
#include "link/coefficient_table.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "link/c_numeric_scope.h"

namespace norvane {

namespace {

// Short aliases keep each row of the table on one line.
constexpr CoefficientKind N = CoefficientKind::Number;
constexpr CoefficientKind F = CoefficientKind::Flag;

// Descriptions as the coefficient debug window shows them, spelling included.
constexpr CoefficientRow kRows[kCoefficientCount] = {
    {"0000", "T/E CONVERSION INPUT GAIN", N},
    {"0001", "T/E CONVERSION OUTPUT GAIN", N},
    {"1000", "T/E CONVERSION DOWNSIDE UPPER LIMIT", N},
    {"2000", "T/E CONVERSION DOWNSIDE COEFFICIENT a", N},
    {"2001", "T/E CONVERSION DOWNSIDE COEFFICIENT b", N},
    {"3000", "T/E CONVERSION UPSIDE COEFFICIENT a", N},
    {"3001", "T/E CONVERSION UPSIDE COEFFICIENT b", N},
    {"4000", "T/E CONVERSION BANK0 UPPER LIMIT", N},
    {"4010", "T/E CONVERSION BANK0 COEFFICIENTc", N},
    {"4020", "T/E CONVERSION BANK0 sqrtflag", F},
    {"4030", "T/E CONVERSION BANK0 COEFFICIENTa0", N},
    {"4031", "T/E CONVERSION BANK0 COEFFICIENTa1", N},
    {"4032", "T/E CONVERSION BANK0 COEFFICIENTa2", N},
    {"4033", "T/E CONVERSION BANK0 COEFFICIENTa3", N},
    {"4034", "T/E CONVERSION BANK0 COEFFICIENTa4", N},
    {"4035", "T/E CONVERSION BANK0 COEFFICIENTa5", N},
    {"4036", "T/E CONVERSION BANK0 COEFFICIENTa6", N},
    {"4100", "T/E CONVERSION BANK1 UPPER LIMIT", N},
    {"4110", "T/E CONVERSION BANK1 COEFFICIENTc", N},
    {"4120", "T/E CONVERSION BANK1 sqrtflag", F},
    {"4130", "T/E CONVERSION BANK1 COEFFICIENTa0", N},
    {"4131", "T/E CONVERSION BANK1 COEFFICIENTa1", N},
    {"4132", "T/E CONVERSION BANK1 COEFFICIENTa2", N},
    {"4133", "T/E CONVERSION BANK1 COEFFICIENTa3", N},
    {"4134", "T/E CONVERSION BANK1 COEFFICIENTa4", N},
    {"4135", "T/E CONVERSION BANK1 COEFFICIENTa5", N},
    {"4136", "T/E CONVERSION BANK1 COEFFICIENTa6", N},
    {"5000", "E/T CONVERSION INPUT GAIN", N},
    {"5001", "E/T CONVERSION OUTPUT GAIN", N},
    {"6000", "E/T CONVERSION DOWNSIDE UPPERT LIMIT", N},
    {"7000", "E/T CONVERSION DOWNSIDE COEFFICIENTa", N},
    {"7001", "E/T CONVERSION DOWNSIDE COEFFICIENTb", N},
    {"8000", "E/T CONVERSION UPPERSIDE COEFFICIENTa", N},
    {"8001", "E/T CONVERSION UPPERSIDE COEFFICIENTb", N},
    {"9000", "E/T CONVERSION BANK0 UPPER LIMI", N},
    {"9010", "E/T CONVERSION BANK0 COEFFICIENTc", N},
    {"9020", "E/T CONVERSION BANK0 sqrtflag", F},
    {"9030", "E/T CONVERSION BANK0 COEFFICIENTa0", N},
    {"9031", "E/T CONVERSION BANK0 COEFFICIENTa1", N},
    {"9032", "E/T CONVERSION BANK0 COEFFICIENTa2", N},
    {"9033", "E/T CONVERSION BANK0 COEFFICIENTa3", N},
    {"9034", "E/T CONVERSION BANK0 COEFFICIENTa4", N},
    {"9035", "E/T CONVERSION BANK0 COEFFICIENTa5", N},
    {"9036", "E/T CONVERSION BANK0 COEFFICIENTa6", N},
    {"9100", "E/T CONVERSION BANK1 UPPER LIMIT", N},
    {"9110", "E/T CONVERSION BANK1 COEFFICIENTc", N},
    {"9120", "E/T CONVERSION BANK1 sqrtflag", F},
    {"9130", "E/T CONVERSION BANK1 COEFFICIENTa0", N},
    {"9131", "E/T CONVERSION BANK1 COEFFICIENTa1", N},
    {"9132", "E/T CONVERSION BANK1 COEFFICIENTa2", N},
    {"9133", "E/T CONVERSION BANK1 COEFFICIENTa3", N},
    {"9134", "E/T CONVERSION BANK1 COEFFICIENTa4", N},
    {"9135", "E/T CONVERSION BANK1 COEFFICIENTa5", N},
    {"9136", "E/T CONVERSION BANK1 COEFFICIENTa6", N},
    {"9200", "E/T CONVERSION BANK2 UPPER LIMIT", N},
    {"9210", "E/T CONVERSION BANK2 COEFFICIENTc", N},
    {"9220", "E/T CONVERSION BANK2 sqrtflag", F},
    {"9230", "E/T CONVERSION BANK2 COEFFICIENTa0", N},
    {"9231", "E/T CONVERSION BANK2 COEFFICIENTa1", N},
    {"9232", "E/T CONVERSION BANK2 COEFFICIENTa2", N},
    {"9233", "E/T CONVERSION BANK2 COEFFICIENTa3", N},
    {"9234", "E/T CONVERSION BANK2 COEFFICIENTa4", N},
    {"9235", "E/T CONVERSION BANK2 COEFFICIENTa5", N},
    {"9236", "E/T CONVERSION BANK2 COEFFICIENTa6", N},
};

// The first three characters of each sqrtflag row: "4020" gives "402", "9220" gives "922".
constexpr const char* kFlagPrefixes[] = {"402", "412", "902", "912", "922"};

// The answer to "63" carries the values back to back after echo and status.
constexpr std::size_t kFirstValueStart = 4;

// The width a value of this kind takes in the answer.
constexpr std::size_t LengthOf(CoefficientKind kind) {
  return kind == CoefficientKind::Flag ? kFlagTextLength : kCoefficientTextLength;
}

// A running sum from kFirstValueStart: each start is the previous start plus the previous row's
// width. So starts[0] is 4 and starts[1] is 4 + kCoefficientTextLength.
constexpr std::array<std::size_t, kCoefficientCount> ComputeStarts() {
  std::array<std::size_t, kCoefficientCount> starts{};
  std::size_t position = kFirstValueStart;
  for (std::size_t i = 0; i < kCoefficientCount; ++i) {
    starts[i] = position;
    position += LengthOf(kRows[i].kind);
  }
  return starts;
}

constexpr std::array<std::size_t, kCoefficientCount> kStarts = ComputeStarts();
// The last row, a Number, must end exactly at the answer's length. Adding, removing or retyping a
// row stops compilation until kCoefficientAnswerLength agrees.
static_assert(kStarts[kCoefficientCount - 1] + kCoefficientTextLength == kCoefficientAnswerLength);

// "%+1.9e" as printf writes it; longer than 16 characters only for an
// exponent of three digits.
std::string PrintfText(double value) {
  char buffer[64];
  // Without this scope, a comma locale would print "+1,5" in place of "+1.5".
  const CNumericScope cRules;
  std::snprintf(buffer, sizeof buffer, "%+1.9e", value);
  return buffer;
}

}  // namespace

std::span<const CoefficientRow> CoefficientTable() {
  return kRows;
}

std::span<const char* const> FlagPrefixes() {
  return kFlagPrefixes;
}

// Takes three characters of the code; every code in the table has four.
std::string_view FlagPrefix(const CoefficientRow& row) {
  return std::string_view(row.code, 3);
}

std::string_view CoefficientKey(const CoefficientRow& row) {
  return row.kind == CoefficientKind::Flag ? FlagPrefix(row) : std::string_view(row.code);
}

std::size_t CoefficientAnswerStart(std::size_t index) {
  // at() throws std::out_of_range past the table, as CoefficientTextLength does.
  return kStarts.at(index);
}

std::size_t CoefficientTextLength(std::size_t index) {
  if (index >= kCoefficientCount) throw std::out_of_range("coefficient index");
  return LengthOf(kRows[index].kind);
}

// answerBody still holds the echo and status, since starts count from them. A row whose start lies
// past the end of the answer gets an empty text. A row cut short by the end keeps what is there,
// because substr clamps its length.
void ParseCoefficientAnswer(std::string_view answerBody, CoefficientValueList& values) {
  for (std::size_t i = 0; i < kCoefficientCount; ++i) {
    const std::size_t start = kStarts[i];
    values[i] = start < answerBody.size()
                    ? std::string(answerBody.substr(start, LengthOf(kRows[i].kind)))
                    : std::string();
  }
}

std::string FormatCoefficientValue(double value) {
  const std::string text = PrintfText(value);
  // Non-finite values such as "+inf" or "nan" are returned as printf wrote them, and so are texts
  // that already fit. Otherwise the text is cut: 1e100 prints "+1.000000000e+100", and cutting
  // gives "+1.000000000e+00".
  if (!std::isfinite(value) || text.size() <= kCoefficientTextLength) return text;
  // Sign, digit, point, nine digits, "e", exponent sign; then the exponent's
  // last two digits.
  return text.substr(0, 14) + text.substr(text.size() - 2);
}

bool CoefficientValueFits(double value) {
  // False for infinities and NaN, and for any value whose exponent printf writes with three
  // digits, such as 1e100 or 1e-100.
  return std::isfinite(value) && PrintfText(value).size() == kCoefficientTextLength;
}

}  // namespace norvane
