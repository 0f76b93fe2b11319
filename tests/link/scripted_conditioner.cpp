#include "tests/link/scripted_conditioner.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "link/crc16.h"

namespace norvane::testing {

ScriptedConditioner::ScriptedConditioner(Script script) : script_(std::move(script)) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
    throw std::runtime_error("no pseudo-terminal");
  }
  portName_ = ptsname(master_);
  // Raw from the start: no echo of our answers, no translation of CR.
  termios settings{};
  tcgetattr(master_, &settings);
  cfmakeraw(&settings);
  tcsetattr(master_, TCSANOW, &settings);
  thread_ = std::thread([this] { Run(); });
}

ScriptedConditioner::~ScriptedConditioner() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  stopped_.notify_all();
  thread_.join();
  close(master_);
}

std::vector<std::string> ScriptedConditioner::Frames() const {
  std::lock_guard lock(mutex_);
  return frames_;
}

std::string ScriptedConditioner::Answer(std::string_view echo, std::string_view status,
                                        std::string_view data) {
  std::string body(echo);
  body += status;
  body += data;
  return body + Crc16Text(body) + "\r";
}

Reply ScriptedConditioner::AcceptEverything(const std::string& frame) {
  return {Answer(frame.substr(0, 2), "00")};
}

int ScriptedConditioner::HangUps() const {
  std::lock_guard lock(mutex_);
  return hangUps_;
}

void ScriptedConditioner::Run() {
  std::string pending;
  bool slaveOpen = false;
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stop_) return;
    }
    pollfd wait{master_, POLLIN, 0};
    const int ready = poll(&wait, 1, 10);
    // Without a slave side open (before the first open, or while the port is
    // being reopened) the master reports a hang-up.
    const bool hungUp = ready > 0 && (wait.revents & POLLHUP) != 0;
    if (hungUp && slaveOpen) {
      std::lock_guard lock(mutex_);
      ++hangUps_;
    }
    slaveOpen = !hungUp;
    if (ready <= 0) continue;
    if ((wait.revents & POLLIN) == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      continue;
    }
    char bytes[256];
    const ssize_t count = read(master_, bytes, sizeof bytes);
    if (count <= 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    for (ssize_t i = 0; i < count; ++i) {
      pending += bytes[i];
      if (bytes[i] == '\r') {
        Respond(pending);
        pending.clear();
      }
    }
  }
}

void ScriptedConditioner::Respond(const std::string& frame) {
  {
    std::lock_guard lock(mutex_);
    frames_.push_back(frame);
  }
  const Reply reply = script_(frame);
  if (reply.delay.count() > 0) {
    std::unique_lock lock(mutex_);
    if (stopped_.wait_for(lock, reply.delay, [this] { return stop_; })) return;
  }
  std::size_t written = 0;
  while (written < reply.bytes.size()) {
    const ssize_t n = write(master_, reply.bytes.data() + written, reply.bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

}  // namespace norvane::testing
