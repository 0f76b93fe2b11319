#pragma once
// A simulated conditioner at the far end of a pseudo-terminal. Start() creates
// the pair and runs the conditioner on its own thread; the program opens
// DevicePath() (or LinkPath()) like any serial port. The runner holds a
// descriptor of the device side itself, so the line stays up while the program
// closes and reopens the port. A hang-up fault pulls the line as an unplugged
// adapter does: the link goes, then both descriptors close, and the runner
// stops serving.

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

  // Creates the pseudo-terminal, makes the link (see SetLinkPath) and starts
  // the conditioner. Returns 0, or the errno of the step that failed (EEXIST
  // when the link path holds something that is not a symbolic link, which is
  // left alone); StartProblem() then says it in words. A line that hung up is
  // cleaned up first, so Start() brings up a fresh one.
  int Start();
  // Stops the thread, removes the link while it still points at our device and
  // closes the pseudo-terminal; answers not yet sent are dropped.
  void Stop();
  // True from Start() until Stop() or until a hang-up fault pulls the line.
  bool Running() const { return serving_; }

  // The device to open, such as "/dev/pts/3"; empty before Start(). It keeps
  // naming the last device after a hang-up and after Stop().
  std::string DevicePath() const;
  // Why the last Start() failed, such as "cannot create a pseudo-terminal:
  // ..." or "PATH exists and is not a symbolic link"; empty after a start.
  const std::string& StartProblem() const { return startProblem_; }

  // Makes PATH a symbolic link to the device while the line is up, the way an
  // adapter's name under /dev/serial/by-id comes and goes: an existing link is
  // replaced at Start(), and the link goes at Stop() or at a hang-up. Empty
  // (the default) for none. Set it before Start().
  void SetLinkPath(std::string path) { linkPath_ = std::move(path); }
  const std::string& LinkPath() const { return linkPath_; }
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

  int OpenLine();
  void CloseLine();
  void Run();
  // Takes what the line brings; false once a hang-up has pulled the line.
  bool Receive(Clock::time_point now);
  void PullLine();
  void RemoveLink();
  // Writes what is due; returns how long the thread may sleep (negative: until input).
  std::chrono::nanoseconds Transmit(Clock::time_point now, bool& waitWritable);
  void Notify(LineEvent::Kind kind, Clock::time_point at, std::string text, std::string note);

  mutable std::mutex mutex_;  // guards conditioner_
  Conditioner conditioner_;
  LineTranscript transcript_;
  std::function<void(const LineEvent&)> observer_;
  std::atomic<bool> pace_{false};
  std::atomic<bool> stopping_{false};
  std::atomic<bool> serving_{false};
  std::thread thread_;
  int master_ = -1;
  int slave_ = -1;  // held so that the line survives the program closing the port
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  std::string devicePath_;
  std::string linkPath_;
  bool linkMade_ = false;  // our link is up; the runner clears it at a hang-up
  std::string startProblem_;
  std::vector<Outgoing> outgoing_;  // runner thread only
};

}  // namespace norvane::sim
