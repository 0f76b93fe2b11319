// The answers to "63" over any bytes: the user linearisation table (42 values
// of six characters from position 4, nothing for a short answer) and the 64
// conversion coefficients (cut at the end of a short answer, empty past it).
// Either way the values laid end to end are the answer's data.
//
// Input: the answer body (echo, status, data).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "coef/linearisation_table.h"
#include "fuzz/fuzz_support.h"
#include "link/coefficient_table.h"

namespace {

using namespace norvane;
using namespace norvane::fuzz;

constexpr std::size_t kDataStart = 4;
constexpr std::size_t kTableValueWidth = 6;

// The data from position 4 up to `end`, or as far as the answer goes.
std::string_view DataUpTo(std::string_view answer, std::size_t end) {
  return answer.size() > kDataStart ? answer.substr(kDataStart, end - kDataStart)
                                    : std::string_view();
}

void CheckLinearisationTable(std::string_view answer) {
  const std::size_t end = kDataStart + kLinearisationValueCount * kTableValueWidth;
  const std::optional<LinearisationTable> table = LinearisationTableFromAnswer(answer);
  CHECK(table.has_value() == (answer.size() >= end), "a table only from an answer that holds it");
  if (!table) return;
  std::string joined;
  for (const std::string& value : *table) {
    CHECK(value.size() == kTableValueWidth, "every table value has six characters");
    joined += value;
  }
  CHECK(joined == DataUpTo(answer, end), "the table values are the answer's data in order");
}

void CheckCoefficients(std::string_view answer) {
  CoefficientValueList values;
  values.fill("stale");
  ParseCoefficientAnswer(answer, values);
  std::string joined;
  std::size_t expectedStart = kDataStart;
  for (std::size_t i = 0; i < kCoefficientCount; ++i) {
    const std::size_t start = CoefficientAnswerStart(i);
    const std::size_t width = CoefficientTextLength(i);
    CHECK(start == expectedStart, "each coefficient starts where the one before ends");
    const bool flag = CoefficientTable()[i].kind == CoefficientKind::Flag;
    CHECK(width == (flag ? kFlagTextLength : kCoefficientTextLength),
          "numbers take 16 characters, flags one");
    const std::string expected =
        start < answer.size() ? std::string(answer.substr(start, width)) : std::string();
    CHECK(values[i] == expected, "a coefficient is the text at its place, cut at the end");
    joined += values[i];
    expectedStart = start + width;
  }
  CHECK(expectedStart == kCoefficientAnswerLength, "the 64 values fill the whole answer");
  CHECK(joined == DataUpTo(answer, kCoefficientAnswerLength),
        "the coefficients are the answer's data in order");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view answer = AsText(data, size);
  CheckLinearisationTable(answer);
  CheckCoefficients(answer);
  return 0;
}
