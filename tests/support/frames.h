#pragma once
// Frames as the conditioner must receive them, written out independently of
// the link's own frame builder.

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "coef/coefficient_text_file.h"
#include "link/crc16.h"

namespace norvane::testing {

inline std::string FrameOf(const std::string& command) {
  return command + Crc16Text(command) + "\r";
}

// The "20" frames of the first `count` values of a user linearisation table.
// The frames of `commands`, in order.
inline std::vector<std::string> FramesOf(const std::vector<std::string>& commands) {
  std::vector<std::string> frames;
  for (const std::string& command : commands) frames.push_back(FrameOf(command));
  return frames;
}

inline std::vector<std::string> LinearisationFrames(const LinearisationTable& table,
                                                    std::size_t count) {
  std::vector<std::string> frames;
  char code[24];
  for (std::size_t k = 0; k < count; ++k) {
    std::snprintf(code, sizeof code, "%04zu", k);
    frames.push_back(FrameOf("20" + std::string(code) + table[k]));
  }
  return frames;
}

// A user linearisation table unlike the simulated conditioner's factory table
// and unlike the field files of the tests: -0.400, -0.377, ...
inline LinearisationTable SampleLinearisationTable() {
  LinearisationTable table;
  char text[16];
  for (std::size_t k = 0; k < table.size(); ++k) {
    std::snprintf(text, sizeof text, "%+.3f", static_cast<double>(k) * 0.023 - 0.4);
    table[k] = text;
  }
  return table;
}

}  // namespace norvane::testing
