#pragma once
// The conversion coefficient file: an INI-layout file with the coefficients of
// one model. Section "MAGIC", key "num" names the model; the section named by
// that number holds the numbers under their codes ("0000" ... "9236") and the
// square-root flags under their prefixes ("402" ... "922").
//
//   [MAGIC]
//   num=6323
//   [6323]
//   0000=1.2345
//   402=1

#include <string>

#include "link/coefficient_table.h"

namespace norvane {

// The only model whose file the conversion download takes, and its section.
inline constexpr int kConversionFileModel = 6323;
inline constexpr char kConversionFileSection[] = "6323";

// Values are read as into a buffer of this size: cut after 63 characters.
inline constexpr std::size_t kConversionValueBufferSize = 64;

enum class ConversionFileCheck {
  kUsable,
  kOtherModel,     // "num" is not 6323, or the file has no "MAGIC" (no file at all)
  kNoDataSection,  // "num" is 6323, but [6323] holds none of the 64 keys
};

struct ConversionCoefficientFile {
  ConversionFileCheck check = ConversionFileCheck::kOtherModel;
  // The 64 values in table order as the file holds them; a missing key is
  // empty. Filled only for a usable file.
  CoefficientValueList values;
};

// Reads the file. Whether [6323] is there is told by its keys: a section
// that holds none of the 64 coefficient keys counts as missing, since a
// download from it would write zeros over every coefficient. A single
// missing key is no fault (a file may leave out zero coefficients).
ConversionCoefficientFile ReadConversionCoefficientFile(const std::string& path);

}  // namespace norvane
