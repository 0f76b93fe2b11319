#pragma once
// The conversion coefficient set: 64 coefficients in a fixed order, named by
// four-digit codes, read all at once with "63" and written one at a time with
// "20". Numbers travel as 16-character value texts ("+1.234500000e+03"), the
// five square-root flags as one character each.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace norvane {

enum class CoefficientKind { Number, Flag };

struct CoefficientRow {
  const char* code;         // "0000" .. "9236"
  const char* description;  // tooltip of the row's SET button
  CoefficientKind kind;
};

inline constexpr std::size_t kCoefficientCount = 64;
inline constexpr std::size_t kCoefficientTextLength = 16;  // a number's value text
inline constexpr std::size_t kFlagTextLength = 1;
// "63", "00", 59 numbers and 5 flags.
inline constexpr std::size_t kCoefficientAnswerLength = 953;

// The 64 rows in table order; the index is the position everywhere (lists,
// files, the answer to "63").
std::span<const CoefficientRow> CoefficientTable();

// The first three digits of a flag's code, which "20" and the files use to
// address it: "402", "412", "902", "912", "922".
std::span<const char* const> FlagPrefixes();
std::string_view FlagPrefix(const CoefficientRow& row);

// The name a row goes by in the coefficient files: its code for a number,
// its flag prefix for a flag.
std::string_view CoefficientKey(const CoefficientRow& row);

// Where value `index` starts in the answer body of "63", and its length.
std::size_t CoefficientAnswerStart(std::size_t index);
std::size_t CoefficientTextLength(std::size_t index);

// The values of the last "63", as the conditioner sent them, in table order.
using CoefficientValueList = std::array<std::string, kCoefficientCount>;

// Cuts the answer body into the 64 values. A piece that runs past the end of a
// short body is cut there; one that starts past the end is empty.
void ParseCoefficientAnswer(std::string_view answerBody, CoefficientValueList& values);

// "%+1.9e" with the exponent cut to its last two digits: 1234.5 gives
// "+1.234500000e+03". A finite value of 1e100 or more in magnitude (or below
// 1e-99 and not zero) loses its exponent's leading digit; check with
// CoefficientValueFits before sending. Infinity and NaN come out as printf
// writes them.
std::string FormatCoefficientValue(double value);

// Whether the 16-character value text carries the value: finite, and zero or
// with an exponent of two digits after rounding to ten significant digits.
bool CoefficientValueFits(double value);

}  // namespace norvane
