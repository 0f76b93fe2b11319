// The serial port on POSIX systems: termios for the line settings, non-blocking reads and
// writes, poll() to sleep until a character arrives or a deadline passes.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/uio.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <climits>

#include "portlink/serial_backend.h"

namespace portlink {
namespace {

constexpr int kNoLimit = -1;
constexpr int kHighestComNumber = 256;

struct Transfer {
  bool active;
  bool write;
  // poll() reported a hang-up or an error (a closed pseudo-terminal master, an unplugged
  // adapter): the transfer ends at its next check with what it moved, so a driver that
  // keeps answering "would block" cannot hold a wait in a loop.
  bool line_gone;
  char* read_data;
  const char* write_data;
  int size;
  int done;
  uint64_t started_ms;
  int64_t limit_ms;  // the port's own read time-out for this transfer, or kNoLimit
};

struct Port {
  int fd;
  bool exclusive_set;  // TIOCEXCL is ours to clear again
  PortTimeouts timeouts;
  Transfer transfers[3];
};

Port g_port = {.fd = -1, .exclusive_set = false, .timeouts = {}, .transfers = {}};

Transfer& TransferOf(Channel channel) {
  return g_port.transfers[static_cast<int>(channel)];
}

// Pseudo-terminals and some USB adapters have no modem lines or exclusive mode and refuse
// those requests; the port works without them.
bool IsUnsupportedRequest(int error) {
  return error == ENOTTY || error == EINVAL;
}

// "COMn" (n from 1, any letter case, also with the "\\.\" device prefix) is the n-th standard
// serial port; a name beginning with "/" is a device path taken as it is.
const char* DevicePath(const char* name, char* buffer, size_t size) {
  if (name[0] == '/') return name;
  if (strncmp(name, "\\\\.\\", 4) == 0) name += 4;
  if (strncasecmp(name, "COM", 3) != 0) return nullptr;
  const char* digits = name + 3;
  if (digits[0] < '1' || digits[0] > '9') return nullptr;
  int number = 0;
  for (const char* d = digits; *d != '\0'; ++d) {
    if (*d < '0' || *d > '9') return nullptr;
    number = number * 10 + (*d - '0');
    if (number > kHighestComNumber) return nullptr;
  }
  snprintf(buffer, size, "/dev/ttyS%d", number - 1);
  return buffer;
}

// flock() keeps out every program that locks serial ports (root included); TIOCEXCL keeps out
// those that do not, unless they run as root. A port another program holds in exclusive mode
// is refused even where root could open it.
bool ClaimExclusively(int fd, bool* exclusive_set) {
  *exclusive_set = false;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return false;
#ifdef TIOCGEXCL
  int held = 0;
  if (ioctl(fd, TIOCGEXCL, &held) == 0 && held != 0) return false;
#endif
  if (ioctl(fd, TIOCEXCL) == 0) {
    *exclusive_set = true;
    return true;
  }
  return IsUnsupportedRequest(errno);
}

// 9600 baud, 8 data bits, no parity, 1 stop bit, raw bytes both ways (NUL, CR and LF kept as
// they are), no flow control. Bytes with framing or parity errors are kept as received (no
// INPCK); a break is no character.
bool ApplyLineSettings(int fd) {
  termios settings;
  if (tcgetattr(fd, &settings) != 0) return false;
  settings.c_iflag = IGNBRK;
  settings.c_oflag = 0;
  settings.c_lflag = 0;
  settings.c_cflag = CS8 | CREAD | CLOCAL;
  // With VMIN 0 an empty non-blocking read returns 0 like a hang-up; with 1 it fails with
  // EAGAIN, and 0 means the other end is gone.
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  if (cfsetispeed(&settings, B9600) != 0 || cfsetospeed(&settings, B9600) != 0) return false;
  if (tcsetattr(fd, TCSANOW, &settings) != 0) return false;

  // tcsetattr succeeds when any of the settings took; check the ones the conditioner needs.
  termios applied;
  if (tcgetattr(fd, &applied) != 0) return false;
  const tcflag_t frame_bits = CSIZE | PARENB | CSTOPB | CRTSCTS;
  return cfgetospeed(&applied) == B9600 && cfgetispeed(&applied) == B9600 &&
         (applied.c_cflag & frame_bits) == CS8 && (applied.c_iflag & (IXON | IXOFF)) == 0 &&
         (applied.c_lflag & ICANON) == 0;
}

bool LowerModemLines(int fd) {
  int lines = TIOCM_DTR | TIOCM_RTS;
  return ioctl(fd, TIOCMBIC, &lines) == 0 || IsUnsupportedRequest(errno);
}

// Linux releases the descriptor even when close() reports an error, so it is never retried.
void Release(int fd, bool exclusive_set) {
  // Exclusive mode outlives the descriptor while anything else holds the device open (the
  // master of a pseudo-terminal); clear it so the port can be opened again.
  if (exclusive_set) ioctl(fd, TIOCNXCL);
  close(fd);
}

// The interval time-out only matters between the bytes of one read; a read here takes what
// is there at once, so the total time-out alone bounds it.
int64_t ReadLimit(int size) {
  const PortTimeouts& t = g_port.timeouts;
  if (t.read_total_multiplier == 0 && t.read_total_constant == 0) return kNoLimit;
  return static_cast<int64_t>(t.read_total_multiplier) * size + t.read_total_constant;
}

bool IsRetryable(int error) {
  return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

bool Finish(Transfer& transfer, int* moved, int count) {
  transfer.active = false;
  *moved = count;
  return true;
}

bool TryRead(Transfer& transfer, int* moved) {
  const ssize_t count = read(g_port.fd, transfer.read_data, static_cast<size_t>(transfer.size));
  if (count > 0) return Finish(transfer, moved, static_cast<int>(count));
  // End of file (a hung-up terminal) or EIO (an unplugged adapter): no character will come,
  // so the read ends now with none instead of waiting out its time.
  if (count == 0 || !IsRetryable(errno) || transfer.line_gone) return Finish(transfer, moved, 0);
  // Strictly later, as with every deadline here: a whole-millisecond clock read just before
  // the next tick would otherwise end the read up to 1 ms early.
  if (transfer.limit_ms != kNoLimit &&
      backend::now_ms() - transfer.started_ms > static_cast<uint64_t>(transfer.limit_ms)) {
    return Finish(transfer, moved, 0);
  }
  return false;
}

// True when the transfer has ended: all bytes written, or the port refused the rest.
bool TryWrite(Transfer& transfer, int* moved) {
  while (transfer.done < transfer.size) {
    const ssize_t count = write(g_port.fd, transfer.write_data + transfer.done,
                                static_cast<size_t>(transfer.size - transfer.done));
    if (count > 0) {
      transfer.done += static_cast<int>(count);
    } else if (count < 0 && IsRetryable(errno) && !transfer.line_gone) {
      return false;
    } else {
      break;
    }
  }
  return Finish(transfer, moved, transfer.done);
}

}  // namespace

namespace backend {

bool open_port(const char* name) {
  if (g_port.fd >= 0) return false;
  char buffer[32];
  const char* path = DevicePath(name, buffer, sizeof buffer);
  if (path == nullptr) return false;
  const int fd = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  bool exclusive_set = false;
  if (!ClaimExclusively(fd, &exclusive_set) || !ApplyLineSettings(fd) || !LowerModemLines(fd)) {
    Release(fd, exclusive_set);
    return false;
  }
  g_port = {.fd = fd, .exclusive_set = exclusive_set, .timeouts = {}, .transfers = {}};
  return true;
}

bool close_port() {
  if (g_port.fd < 0) return false;
  Release(g_port.fd, g_port.exclusive_set);
  g_port = {.fd = -1, .exclusive_set = false, .timeouts = {}, .transfers = {}};
  return true;
}

bool set_timeouts(const PortTimeouts& timeouts) {
  if (g_port.fd < 0) return false;
  g_port.timeouts = timeouts;
  return true;
}

bool get_timeouts(PortTimeouts* timeouts) {
  if (g_port.fd < 0) return false;
  *timeouts = g_port.timeouts;
  return true;
}

// termios keeps no error state that stops a port: bytes with line errors simply arrive.
void clear_line_errors() {}

int queued_input() {
  int count = 0;
  if (g_port.fd < 0 || ioctl(g_port.fd, FIONREAD, &count) != 0) return 0;
  return count;
}

Started start_read(Channel channel, char* data, int size, int* moved) {
  Transfer& transfer = TransferOf(channel);
  transfer = {.active = true,
              .write = false,
              .line_gone = false,
              .read_data = data,
              .write_data = nullptr,
              .size = size,
              .done = 0,
              .started_ms = now_ms(),
              .limit_ms = ReadLimit(size)};
  return TryRead(transfer, moved) ? Started::kDone : Started::kPending;
}

Started start_write(Channel channel, const char* data, int size, int* moved) {
  Transfer& transfer = TransferOf(channel);
  transfer = {.active = true,
              .write = true,
              .line_gone = false,
              .read_data = nullptr,
              .write_data = data,
              .size = size,
              .done = 0,
              .started_ms = now_ms(),
              // The caller bounds each character's wait; the record's write time-outs are
              // kept for the port but do not cut a write short here.
              .limit_ms = kNoLimit};
  if (!TryWrite(transfer, moved)) return Started::kPending;
  return transfer.done > 0 || size == 0 ? Started::kDone : Started::kFailed;
}

bool is_complete(Channel channel, int* moved) {
  Transfer& transfer = TransferOf(channel);
  if (!transfer.active) return Finish(transfer, moved, transfer.done);
  return transfer.write ? TryWrite(transfer, moved) : TryRead(transfer, moved);
}

void wait_for_progress(Channel channel, uint32_t max_ms) {
  Transfer& transfer = TransferOf(channel);
  if (!transfer.active) return;
  const uint64_t start = now_ms();
  uint64_t wait = max_ms;
  if (transfer.limit_ms != kNoLimit) {
    const uint64_t limit_end = transfer.started_ms + static_cast<uint64_t>(transfer.limit_ms) + 1;
    if (limit_end <= start) return;
    if (limit_end - start < wait) wait = limit_end - start;
  }
  const short wanted = transfer.write ? POLLOUT : POLLIN;
  pollfd watched = {.fd = g_port.fd, .events = wanted, .revents = 0};
  const int ready = poll(&watched, 1, wait > INT_MAX ? INT_MAX : static_cast<int>(wait));
  if (ready == 0 || (ready < 0 && errno == EINTR)) return;
  const short broken = POLLHUP | POLLERR | POLLNVAL;
  // Hung up or failed: poll() returns at once from now on, so the next check ends the
  // transfer. A poll() that fails outright says the same.
  if (ready < 0 || (watched.revents & broken) != 0) transfer.line_gone = true;
}

void abandon(Channel channel) {
  TransferOf(channel).active = false;
}

uint64_t now_ms() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
}

void sleep_ms(uint32_t ms) {
  timespec remaining = {.tv_sec = static_cast<time_t>(ms / 1000),
                        .tv_nsec = static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}

// There is no message box here: the message goes to standard error as one line,
// "caption: text", and counts as answered with OK.
int show_message(const char* text, const char* caption) {
  const char separator[] = ": ";
  const char newline[] = "\n";
  iovec parts[4];
  int count = 0;
  if (caption[0] != '\0') {
    parts[count++] = {.iov_base = const_cast<char*>(caption), .iov_len = strlen(caption)};
    parts[count++] = {.iov_base = const_cast<char*>(separator), .iov_len = 2};
  }
  parts[count++] = {.iov_base = const_cast<char*>(text), .iov_len = strlen(text)};
  parts[count++] = {.iov_base = const_cast<char*>(newline), .iov_len = 1};
  if (writev(STDERR_FILENO, parts, count) < 0) {
    // Nowhere to show it; the answer stays OK.
  }
  return 1;
}

}  // namespace backend
}  // namespace portlink
