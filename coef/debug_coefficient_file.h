#pragma once
// The debug coefficient file: the 64 edit fields of the coefficient debug
// window in one section "@DEBUG", numbers under their codes ("0000" ...
// "9236"), flags under their prefixes ("402" ... "922"). Texts are kept as
// typed; nothing is converted.

#include <string>

#include "link/coefficient_table.h"

namespace norvane {

inline constexpr char kDebugCoefficientSection[] = "@DEBUG";
// Values are read back as into a buffer of this size (511 characters kept).
inline constexpr std::size_t kDebugValueBufferSize = 512;

// Writes the 64 texts (table order) in one replacement of the file; other
// sections and keys stay as they were. False when the file was not written
// (folder missing, file read-only, disk full, a text with a line break): the
// file is then as it was before.
bool WriteDebugCoefficientFile(const std::string& path, const CoefficientValueList& texts);

// The 64 texts in table order; a missing key (or file) reads as empty.
CoefficientValueList ReadDebugCoefficientFile(const std::string& path);

}  // namespace norvane
