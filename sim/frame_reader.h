#pragma once
// Cuts the byte stream from the line into lines at each carriage return. A
// line that grows beyond the longest possible command keeps only its last
// kMaxLine characters and is marked as overflowed, so stray bytes can never
// wedge the reader and a frame that follows them is still found.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace norvane::sim {

struct ReceivedLine {
  std::string text;  // without the carriage return
  bool overflowed = false;
};

class FrameReader {
 public:
  // A command text is at most 26 characters, its frame 30 before the carriage
  // return; 40 leaves room for a little noise in front.
  static constexpr std::size_t kMaxLine = 40;

  std::vector<ReceivedLine> Feed(std::string_view bytes);
  // Characters received since the last carriage return.
  const std::string& Pending() const { return line_.text; }

 private:
  ReceivedLine line_;
};

}  // namespace norvane::sim
