#include "link/text_number.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "link/c_numeric_scope.h"

namespace norvane {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

int TextToInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  long long value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

double TextToReal(std::string_view text) {
  // Copy the longest prefix that can be a number; strtod then reads it with the
  // "C" rules (decimal point, optional exponent) and stops where it must.
  std::string prefix;
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (IsDigit(c) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E') {
      prefix.push_back(c);
    } else {
      break;
    }
  }
  if (prefix.empty()) return 0.0;
  const CNumericScope cRules;
  return std::strtod(prefix.c_str(), nullptr);
}

int HexToInt(std::string_view text) {
  unsigned value = 0;
  for (char c : text) {
    int digit = 0;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  return static_cast<int>(value);
}

std::string FormatInt(const char* format, int value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace norvane
