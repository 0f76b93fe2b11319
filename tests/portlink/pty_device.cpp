#include "pty_device.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>

namespace portlink_test {

PtyDevice::PtyDevice() {
  if (openpty(&master_, &slave_, path_, nullptr, nullptr) != 0) {
    master_ = slave_ = -1;
    return;
  }
  // No echo and no CR/LF translation on the conditioner's side either.
  termios raw;
  tcgetattr(master_, &raw);
  cfmakeraw(&raw);
  tcsetattr(master_, TCSANOW, &raw);
}

PtyDevice::~PtyDevice() {
  if (player_.joinable()) player_.join();
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

void PtyDevice::Send(std::string_view bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t count = write(master_, bytes.data() + sent, bytes.size() - sent);
    if (count <= 0) return;
    sent += static_cast<size_t>(count);
  }
}

void PtyDevice::Play(std::vector<Step> steps, int hang_up_after_ms) {
  player_ = std::thread([this, steps = std::move(steps), hang_up_after_ms] {
    for (const Step& step : steps) {
      std::this_thread::sleep_for(std::chrono::milliseconds(step.after_ms));
      Send(step.bytes);
    }
    if (hang_up_after_ms == kStayUp) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(hang_up_after_ms));
    HangUp();
  });
}

bool PtyDevice::WaitQueued(int count) {
  for (int tries = 0; tries < 2000; ++tries) {
    int queued = 0;
    if (ioctl(slave_, FIONREAD, &queued) == 0 && queued >= count) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

std::string PtyDevice::Received(int quiet_ms) {
  std::string received;
  pollfd watched = {master_, POLLIN, 0};
  while (poll(&watched, 1, quiet_ms) > 0 && (watched.revents & POLLIN) != 0) {
    char chunk[256];
    const ssize_t count = read(master_, chunk, sizeof chunk);
    if (count <= 0) break;
    received.append(chunk, static_cast<size_t>(count));
  }
  return received;
}

void PtyDevice::FillTowardsMaster() {
  const int flags = fcntl(slave_, F_GETFL);
  fcntl(slave_, F_SETFL, flags | O_NONBLOCK);
  // The kernel moves bytes on to the master's side in the background, which makes room again
  // for a moment; the line is full once a write still fails after a pause.
  const char chunk[1024] = {};
  for (;;) {
    while (write(slave_, chunk, sizeof chunk) > 0) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (write(slave_, chunk, 1) <= 0) break;
  }
  fcntl(slave_, F_SETFL, flags);
}

void PtyDevice::HangUp() {
  close(master_);
  master_ = -1;
}

}  // namespace portlink_test
