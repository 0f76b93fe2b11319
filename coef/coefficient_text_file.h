#pragma once
// The coefficient text file: the 42 values of the 6150/6350 user
// linearisation table, one a line, in table order X1, Y1, X2, Y2 ... X21, Y21.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace norvane {

inline constexpr std::size_t kLinearisationValueCount = 42;

// What the callers that read a coefficient file (DOWNLOAD, PREVIOUS, the file
// transfer) show when it cannot be opened; nothing is sent then.
inline constexpr const char* kTextFileOpenFailed = "FAILED IN OPENING FILE";
// What a window shows when a file it writes (a configuration file, a debug
// coefficient file) could not be written.
inline constexpr const char* kTextFileSaveFailed = "FAILED IN SAVING FILE";

// The user linearisation table as value texts: index 2(n-1) is point n's
// input X, index 2(n-1)+1 its output Y (n = 1..21). The index is also the
// coefficient code the value is written to ("0000" to "0041").
using LinearisationTable = std::array<std::string, kLinearisationValueCount>;

// Reads the file's first 42 lines; line n gives value n-1:
//   - a line starting with "-" gives its first six characters ("-0.5000" gives
//     "-0.500");
//   - any other line gives "+" and its first five characters ("1.2345" gives
//     "+1.234", "12.3456" gives "+12.34");
//   - a line shorter than that gives what it has: "7.5" gives "+7.5" and an
//     empty line gives "+".
// A line ends at LF, CRLF or a lone CR (files from any PC), and the line end
// is never part of a value: a CR inside a "20" frame would end it early. A
// line is read whole whatever its length, so a long line never spills into
// the next value; a NUL byte ends the value. Values without a line stay
// empty. Nothing when the file cannot be opened or read.
std::optional<LinearisationTable> ReadCoefficientTextFile(const std::string& path);

}  // namespace norvane
