#pragma once
// How the conditioner reads the parameters of a command: strictly. A number
// has exactly the shape its encoding gives (a sign where one is sent, at least
// as many digits as the encoding's width, nothing else), then a range check.

#include <string_view>

namespace norvane::sim {

enum class ParameterCheck { kOk, kMalformed, kOutOfRange };

// A sign ("+" or "-") followed by at least minDigits decimal digits.
ParameterCheck ReadSigned(std::string_view text, int minDigits, long min, long max, long& value);

// At least minDigits decimal digits, no sign.
ParameterCheck ReadUnsigned(std::string_view text, int minDigits, long min, long max, long& value);

// One upper-case hexadecimal digit ("%X" of 0..15) that is among the accepted codes.
ParameterCheck ReadCodeDigit(std::string_view text, std::string_view accepted);

// The 16-character coefficient value text: sign, digit, point, nine digits,
// "e", exponent sign, two exponent digits ("+1.234500000e+03").
bool IsCoefficientValueText(std::string_view text);

}  // namespace norvane::sim
