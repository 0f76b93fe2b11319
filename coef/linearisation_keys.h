#pragma once
// The user linearisation table in a set value & coefficient file (.rzf): 42
// keys "coefx1", "coefy1" ... "coefy21" beside the settings of section
// "set632x". The configuration windows, the file transfer and PREVIOUS read
// them through here.

#include <cstddef>
#include <string>
#include <string_view>

#include "coef/coefficient_text_file.h"

namespace norvane {

// The section of a configuration or set value & coefficient file.
inline constexpr char kSettingsSection[] = "set632x";
// The table is read under this spelling; names compare without case, so it is
// the same section.
inline constexpr char kLinearisationSection[] = "Set632x";

// The key of table value `index`: "coefx1", "coefy1", "coefx2" ... "coefy21".
std::string LinearisationKey(std::size_t index);

// The 42 values "coefx1", "coefy1" ... "coefy21" of section "Set632x" in table
// order, each as into a buffer of `bufferSize` characters; missing keys are
// empty.
LinearisationTable ReadLinearisationKeys(const std::string& path, std::size_t bufferSize);

// Whether the path names a set value & coefficient file: its last four
// characters are ".rzf", case included (".RZF" is a configuration file).
bool IsSetValueFile(std::string_view path);

// The 42 table values as "coefx1" ... "coefy21" in section "set632x", in table
// order and in one replacement of the file.
bool WriteLinearisationKeys(const std::string& path, const LinearisationTable& table);

}  // namespace norvane
