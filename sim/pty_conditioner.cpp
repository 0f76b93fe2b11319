/*
 * Serves the simulated conditioner on the master side of a pseudo-terminal from one runner thread.
 * Start opens the pseudo-terminal and a wake pipe, makes the optional link and starts Run, which
 * alternates Transmit (sending due answers and saying how long to sleep) with a ppoll on master
 * and pipe that hands input to Receive. Receive feeds the conditioner under mutex_ and queues its
 * answers with due times in outgoing_. Stop wakes the runner through the pipe, joins it, then
 * removes the link and closes descriptors.
 */
#include "sim/pty_conditioner.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "sim/symbolic_link.h"

namespace norvane::sim {

namespace {

// Leaves fd at -1, so a second close, as Stop after PullLine does, does nothing.
void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Returns 0 or the errno of the failing call; the 9600-baud setting is only recorded, and answer
// pacing is done in Transmit.
int MakeRaw(int fd) {
  termios settings{};
  if (::tcgetattr(fd, &settings) != 0) return errno;
  ::cfmakeraw(&settings);
  ::cfsetispeed(&settings, B9600);
  ::cfsetospeed(&settings, B9600);
  settings.c_cflag |= CLOCAL | CREAD;
  if (::tcsetattr(fd, TCSANOW, &settings) != 0) return errno;
  return 0;
}

}  // namespace

PtyConditioner::PtyConditioner(const ConditionerConfig& config) : conditioner_(config) {}

PtyConditioner::~PtyConditioner() {
  Stop();
}

int PtyConditioner::Start() {
  if (Running()) {
    startProblem_ = "already running";
    return EALREADY;
  }
  Stop();  // after a hang-up: joins the ended runner and closes what is left
  startProblem_.clear();
  int error = OpenLine();
  if (error != 0) {
    startProblem_ = std::string("cannot create a pseudo-terminal: ") + std::strerror(error);
    return error;
  }
  if (!linkPath_.empty()) {
    // On failure MakeSymbolicLink has filled startProblem_, and the line is closed so a failed
    // Start keeps no descriptors.
    error = MakeSymbolicLink(linkPath_, DevicePath(), startProblem_);
    if (error != 0) {
      CloseLine();
      return error;
    }
    linkMade_ = true;
  }
  outgoing_.clear();
  // Reset before the thread starts, or a runner after an earlier Stop would leave its loop at
  // once.
  stopping_ = false;
  serving_ = true;
  thread_ = std::thread([this] { Run(); });
  return 0;
}

int PtyConditioner::OpenLine() {
  char name[PATH_MAX] = {};
  int master = -1;
  int slave = -1;
  if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) return errno;
  int wake[2];
  // Non-blocking so the drain loop in Run ends when the pipe is empty.
  if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    int error = errno;
    ::close(master);
    ::close(slave);
    return error;
  }
  master_ = master;
  slave_ = slave;
  wakeRead_ = wake[0];
  wakeWrite_ = wake[1];
  int error = MakeRaw(slave_);
  if (error == 0) error = MakeRaw(master_);
  // A non-blocking master keeps Receive and Transmit from blocking the runner; Transmit meets
  // EAGAIN by polling for POLLOUT.
  if (error == 0 &&
      (::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK) != 0 ||
       ::fcntl(master_, F_SETFD, FD_CLOEXEC) != 0 || ::fcntl(slave_, F_SETFD, FD_CLOEXEC) != 0)) {
    error = errno;
  }
  if (error != 0) {
    CloseLine();
    return error;
  }
  // Under mutex_ because DevicePath is read from other threads.
  std::lock_guard lock(mutex_);
  devicePath_ = name;
  return 0;
}

void PtyConditioner::CloseLine() {
  CloseFd(master_);
  CloseFd(slave_);
  CloseFd(wakeRead_);
  CloseFd(wakeWrite_);
}

void PtyConditioner::Stop() {
  // Also joins a runner that ended after a hang-up, since its thread stays joinable.
  if (!thread_.joinable()) return;
  stopping_ = true;
  char wake = 'x';
  // One byte wakes ppoll; if the pipe is full a wake is already pending, so the result is ignored.
  [[maybe_unused]] ssize_t written = ::write(wakeWrite_, &wake, 1);
  // Joining before closing keeps the runner from polling or reading a closed descriptor.
  thread_.join();
  RemoveLink();
  CloseLine();
  outgoing_.clear();
}

// The link goes before the line closes: the moment the last descriptor of the
// device closes, its number may go to another process's pseudo-terminal, and a
// program reopening by the link's name must then find nothing.
void PtyConditioner::PullLine() {
  RemoveLink();
  // The wake pipe stays open so a later Stop can still wake and join; its CloseLine then skips
  // master and slave at -1.
  CloseFd(master_);
  CloseFd(slave_);
  outgoing_.clear();
}

void PtyConditioner::RemoveLink() {
  if (!linkMade_) return;
  RemoveSymbolicLinkTo(linkPath_, DevicePath());
  linkMade_ = false;
}

std::string PtyConditioner::DevicePath() const {
  std::lock_guard lock(mutex_);
  return devicePath_;
}

void PtyConditioner::AddFault(const FaultRule& rule) {
  std::lock_guard lock(mutex_);
  conditioner_.Faults().Add(rule);
}

void PtyConditioner::ClearFaults() {
  std::lock_guard lock(mutex_);
  conditioner_.Faults().Clear();
}

void PtyConditioner::Notify(LineEvent::Kind kind, Clock::time_point at, std::string text,
                            std::string note) {
  // Runs on the runner thread without mutex_, so the observer does its own locking.
  if (!observer_) return;
  observer_(LineEvent{kind, at, std::move(text), std::move(note)});
}

void PtyConditioner::Run() {
  while (!stopping_) {
    bool waitWritable = false;
    // Transmit goes first so the poll sleeps until the next answer or paced character is due; a
    // negative wait means no timeout.
    std::chrono::nanoseconds sleep = Transmit(Clock::now(), waitWritable);
    // POLLOUT is asked for only when a write would block, or ppoll would return at once on every
    // writable master.
    pollfd fds[2] = {{master_, static_cast<short>(POLLIN | (waitWritable ? POLLOUT : 0)), 0},
                     {wakeRead_, POLLIN, 0}};
    timespec timeout{};
    timespec* timeoutPointer = nullptr;
    if (sleep.count() >= 0) {
      timeout.tv_sec = static_cast<time_t>(sleep.count() / 1000000000);
      timeout.tv_nsec = static_cast<long>(sleep.count() % 1000000000);
      timeoutPointer = &timeout;
    }
    int ready = ::ppoll(fds, 2, timeoutPointer, nullptr);
    if (ready < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[1].revents & POLLIN) {
      char drain[16];
      // Drains every wake byte so a stale byte does not keep ppoll returning.
      while (::read(wakeRead_, drain, sizeof drain) > 0) {
      }
    }
    if (stopping_) break;
    if (fds[0].revents & POLLIN) {
      // False only after a hang-up, when the master is already closed.
      if (!Receive(Clock::now())) break;
    } else if (fds[0].revents & (POLLHUP | POLLERR)) {
      // Nobody holds the device side (cannot happen while slave_ is open, but
      // never spin on a hung-up line).
      ::usleep(10000);
    }
  }
  serving_ = false;
}

bool PtyConditioner::Receive(Clock::time_point now) {
  char buffer[4096];
  ssize_t count = ::read(master_, buffer, sizeof buffer);
  if (count <= 0) {
    // Reading nothing or failing keeps the runner serving; after EIO the short sleep keeps the
    // loop from spinning.
    if (count < 0 && errno == EIO) ::usleep(10000);
    return true;
  }
  std::string_view bytes(buffer, static_cast<std::size_t>(count));
  transcript_.RecordReceived(bytes, now);
  std::vector<Reply> replies;
  {
    // The lock covers only the conditioner, so queueing and observer calls below run without it.
    std::lock_guard lock(mutex_);
    replies = conditioner_.Receive(bytes);
  }
  for (Reply& reply : replies) {
    // An empty answer, as with no-answer or a dead line, queues nothing, but the received frame is
    // still reported.
    if (!reply.answer.empty()) {
      Outgoing out;
      out.bytes = std::move(reply.answer);
      out.due = now + reply.delay;
      outgoing_.push_back(std::move(out));
    }
    Notify(LineEvent::Kind::kReceived, now, reply.received + "\r", std::move(reply.note));
    if (reply.hangUp) {
      // Replies after the hang-up in this batch are dropped, and outgoing_ is cleared with the
      // line.
      PullLine();
      return false;
    }
  }
  return true;
}

// Sends what is due from the head of outgoing_ and returns how long to wait, or -1 to wait for
// input only, with waitWritable set when the master would block.
std::chrono::nanoseconds PtyConditioner::Transmit(Clock::time_point now, bool& waitWritable) {
  while (!outgoing_.empty()) {
    Outgoing& out = outgoing_.front();
    // Answers go strictly in order: a later one never passes a head that is not yet due.
    if (now < out.due) return out.due - now;
    if (!out.started) {
      out.started = true;
      out.startedAt = now;
    }
    std::size_t wanted = out.bytes.size();
    if (pace_) {
      auto elapsed = now - out.startedAt;
      // The +1 lets the first character out at once; after 2.5 character times, three characters
      // are due.
      std::size_t dueCharacters = static_cast<std::size_t>(elapsed / kCharacterTime) + 1;
      if (dueCharacters < wanted) wanted = dueCharacters;
    }
    if (wanted > out.written) {
      ssize_t count = ::write(master_, out.bytes.data() + out.written, wanted - out.written);
      if (count < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
          waitWritable = true;
          return std::chrono::nanoseconds(-1);
        }
        // The line is gone; this answer is lost.
        outgoing_.erase(outgoing_.begin());
        continue;
      }
      transcript_.RecordSent(
          std::string_view(out.bytes).substr(out.written, static_cast<std::size_t>(count)), now,
          out.written == 0);
      out.written += static_cast<std::size_t>(count);
    }
    if (out.written < out.bytes.size()) {
      if (!pace_) {
        waitWritable = true;
        return std::chrono::nanoseconds(-1);
      }
      // Example: with three written, the fourth is due at startedAt plus three character times.
      auto next = out.startedAt + kCharacterTime * static_cast<long>(out.written);
      return next > now ? next - now : std::chrono::nanoseconds(0);
    }
    // The sent event carries the time the answer started, not when it ended.
    Notify(LineEvent::Kind::kSent, out.startedAt, out.bytes, {});
    transcript_.AnswerComplete();
    outgoing_.erase(outgoing_.begin());
    // An answer that fell due while this one was going out starts now.
    if (!outgoing_.empty() && outgoing_.front().due < now) outgoing_.front().due = now;
  }
  // Nothing queued: sleep until input or a wake.
  return std::chrono::nanoseconds(-1);
}

}  // namespace norvane::sim
