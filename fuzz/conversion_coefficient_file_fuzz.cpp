// The conversion coefficient file over any bytes: a file is usable only when
// [MAGIC] num reads as 6323 and [6323] holds at least one of the 64 keys;
// values are filled only for a usable file, a missing key is empty, and
// every value keeps at most 63 characters of one line.
//
// Input: the file's content.

#include <cstdint>
#include <string>
#include <string_view>

#include "coef/conversion_coefficient_file.h"
#include "fuzz/fuzz_support.h"
#include "ini/ini_profile.h"
#include "link/text_number.h"

namespace {

using namespace norvane;
using namespace norvane::fuzz;

// A missing key gives the default, so a key is there when two defaults read
// the same.
bool HasKey(const std::string& path, std::string_view section, std::string_view key) {
  return ReadProfileString(path, section, key, "", 2) ==
         ReadProfileString(path, section, key, "-", 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteScratchFile(AsText(data, size));
  const ConversionCoefficientFile file = ReadConversionCoefficientFile(path);

  const std::string model = ReadProfileString(path, "MAGIC", "num", "", 64);
  const auto table = CoefficientTable();
  bool anyKey = false;
  for (const CoefficientRow& row : table) {
    anyKey = anyKey || HasKey(path, kConversionFileSection, CoefficientKey(row));
  }
  if (TextToInt(model) != kConversionFileModel) {
    CHECK(file.check == ConversionFileCheck::kOtherModel, "a file of another model is refused");
  } else {
    CHECK(
        file.check == (anyKey ? ConversionFileCheck::kUsable : ConversionFileCheck::kNoDataSection),
        "a 6323 file is usable exactly when its section holds a coefficient key");
  }

  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string& value = file.values[i];
    if (file.check != ConversionFileCheck::kUsable) {
      CHECK(value.empty(), "values only for a usable file");
      continue;
    }
    CHECK(value.size() < kConversionValueBufferSize, "a value keeps at most 63 characters");
    CHECK(value.find('\n') == std::string::npos, "a value ends with its line");
    if (!HasKey(path, kConversionFileSection, CoefficientKey(table[i]))) {
      CHECK(value.empty(), "a missing key is empty");
    }
  }
  return 0;
}
