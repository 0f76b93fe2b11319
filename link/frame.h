#pragma once
// The frame on the wire: command text, its CRC as four upper-case hexadecimal
// digits, carriage return. The port library takes at most 31 characters.

#include <cstddef>
#include <string>
#include <string_view>

namespace norvane {

inline constexpr std::size_t kMaxFrameLength = 31;
inline constexpr std::size_t kMaxCommandLength = kMaxFrameLength - 5;  // 26
inline constexpr std::size_t kAnswerBufferSize = 1024;  // the library writes at most 1001 + NUL

// "%s%04X\r" of the command text and its CRC: "61" gives "616BB1\r".
std::string BuildFrame(std::string_view command);

// The wait for the first answer character: 10000 ms for the long-running
// commands ("29", "32", "35", "59"), 3000 ms for every other.
int AnswerTimeoutMs(std::string_view frame);

// The wait set after each answer, until the next exchange sets its own.
inline constexpr int kIdleReadTimeoutMs = 400;

}  // namespace norvane
