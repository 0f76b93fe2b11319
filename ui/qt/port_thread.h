#pragma once
// The one thread of the desktop program that calls the serial port library.
// The user-interface thread hands it one job at a time and waits, painting its
// windows, until the job is done (QtPlatform::RunBlocking), so the library's
// functions are still called one after another, never at the same time.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace norvane::ui {

class PortThread {
 public:
  PortThread();
  ~PortThread();  // lets a running job finish, then ends the thread
  PortThread(const PortThread&) = delete;
  PortThread& operator=(const PortThread&) = delete;

  // Starts `job` on the port thread and returns at once. Wait() tells when it
  // is done; only one job runs at a time. `job` must not throw.
  void Start(std::function<void()> job);
  // Blocks until the job given to Start has run. Every write the job made is
  // visible to the caller afterwards.
  void Wait();

 private:
  void Loop();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> job_;
  bool busy_ = false;  // a job was started and has not finished
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace norvane::ui
