#pragma once
// The conditioner's event log as text: the answer to "62" decoded into the
// identification lines and one line per log entry. The event log viewer and
// the command debug window's "62:MDL INFO" show the same text.

#include <string>
#include <string_view>

namespace norvane::tools {

// One entry of sixteen characters: kind, device state, and for errors their
// source or for commands their result and code, in padded columns, with the
// line end. A short or empty entry decodes what it has ("??? " for a kind it
// lacks).
std::string DecodeLogEntry(std::string_view entry);

// The answer body of "62": identification, an empty line, then "LOG01: " to
// "LOG16: " each with its decoded entry. Every line ends in "\r\n".
std::string FormatEventLog(std::string_view modelInfoAnswer);

}  // namespace norvane::tools
