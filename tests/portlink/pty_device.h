// A pseudo-terminal standing in for the conditioner: the library opens the slave path, the
// test holds the master end and sees every byte that crosses the line.
#pragma once

#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace portlink_test {

// One write of the conditioner, made `after_ms` after the previous one.
struct Step {
  int after_ms;
  std::string bytes;
};

class PtyDevice {
 public:
  static constexpr int kStayUp = -1;

  PtyDevice();
  ~PtyDevice();
  PtyDevice(const PtyDevice&) = delete;
  PtyDevice& operator=(const PtyDevice&) = delete;

  bool ok() const { return master_ >= 0; }
  const char* path() const { return path_; }
  // The test's own descriptor of the library's side, for looking at the line settings and
  // the input queue; the test never reads from it.
  int slave() const { return slave_; }

  // Writes to the line at once.
  void Send(std::string_view bytes);
  // Writes the steps on a thread of their own while the test waits in the library; with
  // hang_up_after_ms of 0 or more, the master then closes that much later.
  void Play(std::vector<Step> steps, int hang_up_after_ms = kStayUp);
  // Waits until the library's side has at least `count` bytes queued (at most 2 s), so a
  // drain that follows sees them.
  bool WaitQueued(int count);
  // Everything the library has written, read until the line stays quiet for quiet_ms.
  std::string Received(int quiet_ms = 100);
  // Fills the line's buffer towards the master until it takes no more, like a conditioner
  // that stopped reading.
  void FillTowardsMaster();
  // Closes the master end, like an unplugged adapter.
  void HangUp();

 private:
  int master_ = -1;
  int slave_ = -1;
  char path_[128] = {};
  std::thread player_;
};

}  // namespace portlink_test
