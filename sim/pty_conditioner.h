#pragma once
// A simulated conditioner at the far end of a pseudo-terminal. Start() creates
// the pair and runs the conditioner on its own thread; the program opens
// DevicePath() like any serial port. The runner holds a descriptor of the
// device side itself, so the line stays up while the program closes and
// reopens the port.

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "sim/conditioner.h"
#include "sim/transcript.h"

namespace norvane::sim {

// One thing that happened on the line, for a log.
struct LineEvent {
  enum class Kind { kReceived, kSent };
  Kind kind;
  Clock::time_point at;
  std::string text;  // the line received (with its carriage return) or the answer sent
  std::string note;  // faults, ignored lines and the like
};

class PtyConditioner {
 public:
  // 10 bits per character at 9600 baud.
  static constexpr std::chrono::nanoseconds kCharacterTime{1041667};

  explicit PtyConditioner(const ConditionerConfig& config = {});
  ~PtyConditioner();
  PtyConditioner(const PtyConditioner&) = delete;
  PtyConditioner& operator=(const PtyConditioner&) = delete;

  // Creates the pseudo-terminal and starts the conditioner. Returns 0, or the
  // errno of the step that failed.
  int Start();
  // Stops the thread and closes the pseudo-terminal; answers not yet sent are dropped.
  void Stop();
  bool Running() const { return thread_.joinable(); }

  // The device to open, such as "/dev/pts/3"; empty before Start().
  std::string DevicePath() const;
  LineTranscript& Transcript() { return transcript_; }

  // Sends answers at the pace of a 9600-baud line instead of all at once.
  void SetPacing(bool pace) { pace_ = pace; }
  bool Pacing() const { return pace_; }

  void AddFault(const FaultRule& rule);
  void ClearFaults();

  // Runs f with the conditioner while the line is held still: the way to read
  // or change its state while it runs.
  template <typename F>
  decltype(auto) WithConditioner(F&& f) {
    std::lock_guard lock(mutex_);
    return f(conditioner_);
  }

  // Called on the runner's thread for every line received and answer sent.
  // Set it before Start().
  void SetObserver(std::function<void(const LineEvent&)> observer) {
    observer_ = std::move(observer);
  }

 private:
  struct Outgoing {
    std::string bytes;
    Clock::time_point due;
    std::size_t written = 0;
    bool started = false;
    Clock::time_point startedAt;
  };

  void Run();
  void Receive(Clock::time_point now);
  // Writes what is due; returns how long the thread may sleep (negative: until input).
  std::chrono::nanoseconds Transmit(Clock::time_point now, bool& waitWritable);
  void Notify(LineEvent::Kind kind, Clock::time_point at, std::string text, std::string note);

  mutable std::mutex mutex_;  // guards conditioner_
  Conditioner conditioner_;
  LineTranscript transcript_;
  std::function<void(const LineEvent&)> observer_;
  std::atomic<bool> pace_{false};
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  int master_ = -1;
  int slave_ = -1;  // held so that the line survives the program closing the port
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  std::string devicePath_;
  std::vector<Outgoing> outgoing_;  // runner thread only
};

}  // namespace norvane::sim
