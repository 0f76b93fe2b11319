// The text-to-number rules over any text, each against a plain reference of
// its header's rule: the number ends at the first character that cannot
// continue it, so the text cut there gives the same result; integers
// saturate instead of overflowing. Numbers formatted by the program read back
// as themselves.
//
// Input: any text.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "link/coefficient_table.h"
#include "link/text_number.h"

namespace {

using namespace norvane;
using namespace norvane::fuzz;

// Leading blanks as the C library counts them.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t SkipBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return i;
}

struct IntReading {
  long long value;  // may lie beyond the int range
  std::size_t end;  // where the number stops
};

// Blanks, a sign, decimal digits.
IntReading ReferenceInt(std::string_view text) {
  std::size_t i = SkipBlanks(text);
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  long long value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    if (value < 100'000'000'000LL) value = value * 10 + (text[i] - '0');  // far enough past int
  }
  return {negative ? -value : value, i};
}

int Saturated(long long value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// The decimal number at the start of the text (blanks, sign, digits with an
// optional point, an exponent only when digits follow it); empty when there
// are no digits.
std::string_view RealPrefix(std::string_view text) {
  const std::size_t start = SkipBlanks(text);
  std::size_t i = start;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  }
  if (digits == 0) return {};
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t e = i + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    if (e < text.size() && IsDigit(text[e])) {
      while (e < text.size() && IsDigit(text[e])) ++e;
      i = e;
    }
  }
  return text.substr(start, i - start);
}

double ReferenceReal(std::string_view text) {
  const std::string prefix(RealPrefix(text));
  return prefix.empty() ? 0.0 : std::strtod(prefix.c_str(), nullptr);
}

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

int ReferenceHex(std::string_view text) {
  std::uint32_t value = 0;
  for (char c : text) value = value * 16 + static_cast<std::uint32_t>(HexDigit(c));
  return static_cast<int>(value);
}

void CheckTextToInt(std::string_view text) {
  const IntReading reading = ReferenceInt(text);
  const int value = TextToInt(text);
  CHECK(value == Saturated(reading.value), "blanks, sign, digits; saturated at the int range");
  CHECK(TextToInt(text.substr(0, reading.end)) == value, "the first other character ends it");
}

void CheckTextToReal(std::string_view text) {
  const double value = TextToReal(text);
  CHECK(value == ReferenceReal(text), "a decimal number with point and exponent, else 0");
  const std::string_view prefix = RealPrefix(text);
  CHECK(TextToReal(prefix) == value, "the first other character ends it");
}

void CheckHexToInt(std::string_view text) {
  const int value = HexToInt(text);
  // Eight digits fill an int; the header says nothing of longer texts.
  if (text.size() <= 8) CHECK(value == ReferenceHex(text), "hex digits, any other counts as 0");
}

void CheckFormattedNumbers(std::string_view text) {
  int value = 0;
  std::memcpy(&value, text.data(), std::min(sizeof value, text.size()));
  CHECK(TextToInt(FormatInt("%d", value)) == value, "a formatted int reads back");
  CHECK(TextToInt(FormatInt("%+08d", value)) == value, "a signed, padded int reads back");
  CHECK(HexToInt(FormatInt("%X", value)) == value, "a hex int reads back");
  CHECK(HexToInt(FormatInt("%08x", value)) == value, "a lower-case hex int reads back");

  // A coefficient the value text carries reads back as the same text.
  const double real = TextToReal(text);
  if (CoefficientValueFits(real)) {
    const std::string valueText = FormatCoefficientValue(real);
    CHECK(valueText.size() == kCoefficientTextLength, "a value that fits has 16 characters");
    CHECK(FormatCoefficientValue(TextToReal(valueText)) == valueText,
          "a coefficient value text reads back as itself");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = AsText(data, size);
  CheckTextToInt(text);
  CheckTextToReal(text);
  CheckHexToInt(text);
  CheckFormattedNumbers(text);
  return 0;
}
