// The coefficient text file over any bytes, against its header's rules: lines
// end at LF, CRLF or a lone CR; line n of the first 42 gives value n-1 ("-"
// and five more characters, or "+" and the first five), cut at a NUL; values
// without a line stay empty. No value ever holds a line end or a NUL, which
// would end a "20" frame early.
//
// Input: the file's content.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "coef/coefficient_text_file.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace norvane;
using namespace norvane::fuzz;

std::vector<std::string_view> Lines(std::string_view content) {
  std::vector<std::string_view> lines;
  while (!content.empty()) {
    const std::size_t end = content.find_first_of("\r\n");
    lines.push_back(content.substr(0, end));
    if (end == std::string_view::npos) break;
    const bool crlf = content.substr(end, 2) == "\r\n";
    content.remove_prefix(end + (crlf ? 2 : 1));
  }
  return lines;
}

std::string ExpectedValue(std::string_view line) {
  line = line.substr(0, line.find('\0'));
  if (line.starts_with('-')) return std::string(line.substr(0, 6));
  return "+" + std::string(line.substr(0, 5));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content = AsText(data, size);
  const std::optional<LinearisationTable> table =
      ReadCoefficientTextFile(WriteScratchFile(content));
  CHECK(table.has_value(), "a readable file gives a table");

  const std::vector<std::string_view> lines = Lines(content);
  for (std::size_t k = 0; k < kLinearisationValueCount; ++k) {
    const std::string& value = (*table)[k];
    CHECK(value == (k < lines.size() ? ExpectedValue(lines[k]) : std::string()),
          "value k is line k + 1 cut to its sign and five characters");
    CHECK(value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos,
          "no value holds a line end or a NUL");
    CHECK(value.size() <= 6, "no value is longer than six characters");
  }
  return 0;
}
