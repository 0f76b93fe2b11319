#pragma once
// What the configuration report and the event log share: fields read from an
// answer by fixed positions, codes decoded by table, and the identification
// lines both texts begin with.

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "link/code_tables.h"

namespace norvane::tools {

// Every line of the reports ends so.
inline constexpr char kLineEnd[] = "\r\n";

// The `length` characters at `position` of an answer body, or what a short
// answer has of them: never a character past its end.
std::string_view FieldAt(std::string_view answer, std::size_t position, std::size_t length);

// The text of a code field as the conditioner sends codes ("%X": "B" is 11)
// in the first table that has it; nullptr when none has, and for an empty or
// longer field.
const char* TextOfCodeField(std::initializer_list<std::span<const CodeText>> tables,
                            std::string_view field);
// The same for a field of two decimal digits ("%02d": "07" is 7).
const char* TextOfTwoDigitField(std::span<const CodeText> table, std::string_view field);

// "Model : " (model number, a blank, model suffix), "Hardware version : ",
// "Software version : " and "Serial Number : " from answer positions 4..23,
// where the answers to "61" and "62" both carry them, each line ended.
std::string IdentificationLines(std::string_view answer);

}  // namespace norvane::tools
