#pragma once
// Frames as the conditioner must receive them, written out independently of
// the link's own frame builder.

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "link/crc16.h"
#include "model/coefficient_text_file.h"

namespace norvane::testing {

inline std::string FrameOf(const std::string& command) {
  return command + Crc16Text(command) + "\r";
}

// The "20" frames of the first `count` values of a user linearisation table.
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

}  // namespace norvane::testing
