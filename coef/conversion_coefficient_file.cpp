#include "coef/conversion_coefficient_file.h"

#include "ini/ini_profile.h"
#include "link/text_number.h"

namespace norvane {
namespace {

constexpr char kMagicSection[] = "MAGIC";
constexpr char kModelKey[] = "num";

// The profile functions give a missing key as the default text, so a key is
// there exactly when two different defaults read back the same.
bool HasKey(const std::string& path, std::string_view section, std::string_view key) {
  return ReadProfileString(path, section, key, "", 2) ==
         ReadProfileString(path, section, key, "-", 2);
}

}  // namespace

ConversionCoefficientFile ReadConversionCoefficientFile(const std::string& path) {
  ConversionCoefficientFile file;
  const std::string model =
      ReadProfileString(path, kMagicSection, kModelKey, "", kConversionValueBufferSize);
  if (TextToInt(model) != kConversionFileModel) return file;

  bool anyKey = false;
  const auto table = CoefficientTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string_view key = CoefficientKey(table[i]);
    file.values[i] =
        ReadProfileString(path, kConversionFileSection, key, "", kConversionValueBufferSize);
    anyKey = anyKey || HasKey(path, kConversionFileSection, key);
  }
  file.check = anyKey ? ConversionFileCheck::kUsable : ConversionFileCheck::kNoDataSection;
  return file;
}

}  // namespace norvane
