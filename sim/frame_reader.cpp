/*
 * Feed splits bytes at each carriage return into complete lines; an unfinished line stays in line_
 * and continues on the next call.
 */
#include "sim/frame_reader.h"

namespace norvane::sim {

std::vector<ReceivedLine> FrameReader::Feed(std::string_view bytes) {
  std::vector<ReceivedLine> lines;
  for (char c : bytes) {
    if (c == '\r') {
      lines.push_back(std::move(line_));
      line_ = ReceivedLine{};
      continue;
    }
    line_.text.push_back(c);
    if (line_.text.size() > kMaxLine) {
      line_.text.erase(0, line_.text.size() - kMaxLine);
      line_.overflowed = true;
    }
  }
  return lines;
}

}  // namespace norvane::sim
