/*
 * Strict readers for command parameters built on ReadDigits: shape is checked before range, so a
 * text both malformed and too large reports kMalformed, and value is written only on kOk.
 */
#include "sim/parameter_text.h"

namespace norvane::sim {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

ParameterCheck ReadDigits(std::string_view digits, int minDigits, bool negative, long min, long max,
                          long& value) {
  // minDigits is only a lower bound; an empty text fails even when minDigits is 0.
  if (static_cast<int>(digits.size()) < minDigits || digits.empty()) {
    return ParameterCheck::kMalformed;
  }
  long long magnitude = 0;
  for (char c : digits) {
    if (!IsDigit(c)) return ParameterCheck::kMalformed;
    // Past a trillion the value is out of every range; stop growing.
    if (magnitude < 1000000000000LL) magnitude = magnitude * 10 + (c - '0');
  }
  // Example: ReadSigned("-0042", 4, -60000, 60000, v) gives -42 and kOk, while "+42" with
  // minDigits 4 is kMalformed.
  long long signedValue = negative ? -magnitude : magnitude;
  if (signedValue < min || signedValue > max) return ParameterCheck::kOutOfRange;
  value = static_cast<long>(signedValue);
  return ParameterCheck::kOk;
}

}  // namespace

ParameterCheck ReadSigned(std::string_view text, int minDigits, long min, long max, long& value) {
  if (text.empty() || (text[0] != '+' && text[0] != '-')) return ParameterCheck::kMalformed;
  return ReadDigits(text.substr(1), minDigits, text[0] == '-', min, max, value);
}

ParameterCheck ReadUnsigned(std::string_view text, int minDigits, long min, long max, long& value) {
  return ReadDigits(text, minDigits, false, min, max, value);
}

ParameterCheck ReadCodeDigit(std::string_view text, std::string_view accepted) {
  if (text.size() != 1) return ParameterCheck::kMalformed;
  char c = text[0];
  // Lower-case letters and anything past F are malformed; a valid digit missing from accepted,
  // such as '7' against "01234", is out of range.
  if (!IsDigit(c) && !(c >= 'A' && c <= 'F')) return ParameterCheck::kMalformed;
  return accepted.find(c) == std::string_view::npos ? ParameterCheck::kOutOfRange
                                                    : ParameterCheck::kOk;
}

bool IsCoefficientValueText(std::string_view text) {
  // Shape: s d . ddddddddd e s dd
  if (text.size() != 16) return false;
  auto sign = [](char c) { return c == '+' || c == '-'; };
  if (!sign(text[0]) || !IsDigit(text[1]) || text[2] != '.') return false;
  for (int i = 3; i < 12; ++i) {
    if (!IsDigit(text[i])) return false;
  }
  return text[12] == 'e' && sign(text[13]) && IsDigit(text[14]) && IsDigit(text[15]);
}

}  // namespace norvane::sim
