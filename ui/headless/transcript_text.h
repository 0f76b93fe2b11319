#pragma once
// Texts in transcript lines: one event per line, so line breaks and other
// control characters are written as escapes ("\n", "\r", "\t", "\x07").

#include <string>
#include <string_view>

namespace norvane::ui {

std::string EscapeForTranscript(std::string_view text);
// The escaped text in double quotes, with '"' written as \".
std::string QuoteForTranscript(std::string_view text);

}  // namespace norvane::ui
