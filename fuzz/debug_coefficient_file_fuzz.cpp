// The debug coefficient file: any file reads as 64 texts of at most 511
// characters; a save of 64 texts into any file succeeds unless a text holds a
// line break (or a NUL, which the INI layer refuses too), then reads back
// text by text (as the INI layer gives values back), and leaves the other
// sections, such as those of a conversion coefficient file, as they were. A
// refused save changes nothing.
//
// Input: the file's content, then the 64 texts in table order.

#include <cstdint>
#include <string>
#include <string_view>

#include "coef/conversion_coefficient_file.h"
#include "coef/debug_coefficient_file.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/ini_rules.h"

namespace {

using namespace norvane;
using namespace norvane::fuzz;

bool operator==(const ConversionCoefficientFile& a, const ConversionCoefficientFile& b) {
  return a.check == b.check && a.values == b.values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto field = Fields(data, size, 1 + kCoefficientCount);
  const std::string content(field[0]);
  const std::string& path = WriteScratchFile(content);

  for (const std::string& text : ReadDebugCoefficientFile(path)) {
    CHECK(text.size() < kDebugValueBufferSize, "a text keeps at most 511 characters");
    CHECK(text.find('\n') == std::string::npos, "a text ends with its line");
  }
  const ConversionCoefficientFile otherSections = ReadConversionCoefficientFile(path);

  CoefficientValueList texts;
  bool refused = false;
  for (std::size_t i = 0; i < kCoefficientCount; ++i) {
    texts[i] = field[1 + i];
    refused = refused || HasLineBreakOrNul(texts[i]);
  }
  const bool written = WriteDebugCoefficientFile(path, texts);
  CHECK(written == !refused, "a save fails only for a text with a line break or NUL");
  if (!written) {
    CHECK(ReadScratchFile() == content, "a failed save leaves the file as it was");
    return 0;
  }
  const CoefficientValueList back = ReadDebugCoefficientFile(path);
  for (std::size_t i = 0; i < kCoefficientCount; ++i) {
    CHECK(back[i] == ExpectedReadBack(texts[i], kDebugValueBufferSize), "every text reads back");
  }
  CHECK(ReadConversionCoefficientFile(path) == otherSections,
        "a save leaves the other sections as they were");
  return 0;
}
