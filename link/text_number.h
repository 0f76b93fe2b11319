#pragma once
// The program's text-to-number rules. Edits and file values travel as text and
// are turned into numbers only where a command format needs one, always here.

#include <string>
#include <string_view>

namespace norvane {

// Optional leading blanks, an optional sign, decimal digits; the first other
// character ends the number. No digits gives 0. A number beyond the int range
// saturates at INT_MAX or INT_MIN.
int TextToInt(std::string_view text);

// Optional leading blanks, an optional sign, digits with an optional decimal
// point and an optional exponent; the first other character ends the number.
// No number gives 0.
double TextToReal(std::string_view text);

// Hexadecimal, most significant digit first: 0-9, A-F and a-f are digits and
// any other character counts as the digit 0. An empty text gives 0.
int HexToInt(std::string_view text);

// printf-style formatting of one integer into a string ("%+08d", "%X", ...).
std::string FormatInt(const char* format, int value);

}  // namespace norvane
