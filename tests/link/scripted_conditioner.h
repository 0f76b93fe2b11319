#pragma once
// A stand-in conditioner for exact fault tests: a thread on the master side of
// a pseudo-terminal reads each frame up to its carriage return, records it and
// writes back whatever the test's script says, byte for byte (wrong CRCs,
// stray characters, silence ...). The port library opens the slave side.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace norvane::testing {

struct Reply {
  std::string bytes;  // empty: no answer at all
  std::chrono::milliseconds delay{0};
};

class ScriptedConditioner {
 public:
  // Gets each frame (carriage return included) and gives the reply.
  using Script = std::function<Reply(const std::string& frame)>;

  explicit ScriptedConditioner(Script script = AcceptEverything);
  ~ScriptedConditioner();
  ScriptedConditioner(const ScriptedConditioner&) = delete;
  ScriptedConditioner& operator=(const ScriptedConditioner&) = delete;

  // The slave device to open, such as "/dev/pts/7".
  const std::string& PortName() const { return portName_; }
  // Every frame received so far, in order.
  std::vector<std::string> Frames() const;
  // How often the port was closed after being open (each reopen counts one).
  int HangUps() const;

  // echo + status + data + CRC + carriage return.
  static std::string Answer(std::string_view echo, std::string_view status,
                            std::string_view data = {});
  // The frame's own code echoed with status "00".
  static Reply AcceptEverything(const std::string& frame);

 private:
  void Run();
  void Respond(const std::string& frame);

  int master_ = -1;
  std::string portName_;
  Script script_;
  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  bool stop_ = false;
  std::vector<std::string> frames_;
  int hangUps_ = 0;
  std::thread thread_;
};

}  // namespace norvane::testing
