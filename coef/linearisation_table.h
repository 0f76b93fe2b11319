#pragma once
// The 6150/6350 user linearisation table on the line: writing all 42 values
// ("20" with codes "0000" to "0041") and reading them from the answer to "63".

#include <optional>
#include <string_view>

#include "coef/coefficient_text_file.h"
#include "link/commands.h"
#include "ui/progress.h"

namespace norvane {

class DeviceLink;

// What the callers show when the table could not be written or read.
inline constexpr const char* kTextLinearisationFailed = kTextTestFailed;

// The name of the table download in progress displays.
inline constexpr const char* kLinearisationTableOperation = "USER LINEARISATION TABLE";
inline constexpr int kLinearisationTableSteps = static_cast<int>(kLinearisationValueCount);

// Writes value k of the table to coefficient code k ("20" + "%04d" of k + the
// text unchanged; an empty text sends the code alone), k = 0..41, one step of
// `progress` each (an operation of its own, or part of a larger one). Stops
// at the first refused or failed write and returns its result, or at a
// cancel with kResultCancelled; the values before it stay written. 0 after
// 42 accepted writes.
int SendLinearisationTable(DeviceLink& link, const LinearisationTable& table,
                           ui::OperationProgress& progress);

// The table in an answer body of "63" (echo, status, data): value k is the
// six characters at position 4 + 6k. Nothing when the answer is too short to
// hold all 42 values.
std::optional<LinearisationTable> LinearisationTableFromAnswer(std::string_view answer);

// The index of the first value that is not a number (an optional sign, then
// digits with at most one point, at least one digit), or nothing when all 42
// are. The files are read leniently (a short file gives empty values, a
// stray line its text); a caller that writes a table nobody has looked at
// checks it with this first.
std::optional<std::size_t> FirstValueNotANumber(const LinearisationTable& table);

}  // namespace norvane
