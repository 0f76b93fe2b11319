#pragma once
// What crossed the simulated line, byte for byte, with a monotonic time stamp
// for each character: the frames the program sent (each ending with its
// carriage return) and the answers the conditioner sent. Thread-safe: the
// runner writes, tests and benchmarks read.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace norvane::sim {

using Clock = std::chrono::steady_clock;

struct TimedText {
  std::string text;
  std::vector<Clock::time_point> times;  // one per character of text
};

class LineTranscript {
 public:
  // Bytes the conditioner received; a carriage return closes a frame.
  void RecordReceived(std::string_view bytes, Clock::time_point at);
  // Bytes the conditioner sent; startsAnswer opens a new answer.
  void RecordSent(std::string_view bytes, Clock::time_point at, bool startsAnswer);
  void Clear();

  // Completed frames, each with its carriage return.
  std::vector<TimedText> Received() const;
  std::vector<std::string> ReceivedFrames() const;
  std::size_t ReceivedCount() const;
  // Characters received after the last carriage return.
  std::string PendingReceived() const;
  std::vector<TimedText> Sent() const;
  std::vector<std::string> SentAnswers() const;

  // Waits until at least count frames have been received in all; false on time-out.
  bool WaitForFrames(std::size_t count, std::chrono::milliseconds timeout) const;
  // Waits until at least count answers have been sent completely (as far as
  // the conditioner meant to send them); false on time-out.
  bool WaitForAnswers(std::size_t count, std::chrono::milliseconds timeout) const;

  // Called by the runner when an answer has been written out in full.
  void AnswerComplete();

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<TimedText> received_;
  TimedText pending_;
  std::vector<TimedText> sent_;
  std::size_t completeAnswers_ = 0;
};

}  // namespace norvane::sim
