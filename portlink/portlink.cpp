// The serial port library: the one port of the process, its result codes and the bounded
// waits of every transfer. The platform calls live behind serial_backend.h.
#include "portlink/portlink.h"

#include <cstring>

#include "portlink/serial_backend.h"

namespace portlink {
namespace {

constexpr int kOk = 0;
constexpr int kNotOpened = 1;
constexpr int kTimedOut = 3;
constexpr int kTooMuchData = 4;
constexpr int kPortClosed = 6;

constexpr uint32_t kDefaultTimeoutMs = 1000;  // read and write time-outs after SetTimeout
constexpr uint32_t kCharacterWaitMs = 1000;   // for each answer character after the first
constexpr uint32_t kWriteWaitMs = 1000;       // for each character sent
constexpr uint32_t kDrainWaitMs = 300;        // for each read that empties the input
constexpr int kDrainReads = 2800;             // input that does not stop within these is too much
constexpr int kDrainBufferSize = 3000;
constexpr int kTextBufferSize = 32;  // the longest text sent is 31 characters
constexpr int kAnswerLimit = 1000;   // characters of an answer, carriage return included
constexpr char kCarriageReturn = 13;

// The C interface carries no handle, so the one port of the process lives here.
struct LibraryState {
  bool open;              // set only once the port is open and its line settings took
  PortTimeouts timeouts;  // the record SetTimeout, SetReadTimeout and returnLoop share
};
LibraryState g_state;

// Runs a started transfer until it completes or wait_ms passes. On completion returns kOk
// with the bytes moved in *moved (fewer than asked when the port refused the rest or the line
// is gone; none when it refused at once); else kTimedOut.
int Await(Channel channel, Started started, uint32_t wait_ms, int* moved) {
  if (started == Started::kDone) return kOk;
  if (started == Started::kFailed) {
    *moved = 0;
    return kOk;
  }
  const uint64_t deadline = backend::now_ms() + wait_ms;
  for (;;) {
    if (backend::is_complete(channel, moved)) return kOk;
    const uint64_t now = backend::now_ms();
    if (now > deadline) {
      backend::abandon(channel);
      return kTimedOut;
    }
    backend::wait_for_progress(channel, static_cast<uint32_t>(deadline - now + 1));
  }
}

// Reads one character within wait_ms. kOk only when a character came; on a line that is gone
// the read ends at once with none, so this fails at once too.
int ReadCharacter(char* destination, uint32_t wait_ms) {
  int moved = 0;
  const Started started = backend::start_read(Channel::kAnswer, destination, 1, &moved);
  if (Await(Channel::kAnswer, started, wait_ms, &moved) != kOk || moved == 0) return kTimedOut;
  return kOk;
}

void SetReadTimeouts(uint32_t milliseconds) {
  g_state.timeouts.read_interval = milliseconds;
  g_state.timeouts.read_total_multiplier = 0;
  g_state.timeouts.read_total_constant = milliseconds;
}

}  // namespace
}  // namespace portlink

using namespace portlink;

extern "C" {

int ShowMsg(const char* text, const char* caption) {
  return backend::show_message(text ? text : "", caption ? caption : "");
}

// A port that is already open is closed first, so the library never holds two descriptors and
// the same port can be opened again; if the new port then fails, the library is closed.
int comOpen(const char* portName) {
  if (g_state.open) {
    if (!backend::close_port()) return kNotOpened;
    g_state.open = false;
  }
  if (portName == nullptr || !backend::open_port(portName)) return kNotOpened;
  g_state.open = true;
  return kOk;
}

int comClose(void) {
  if (!g_state.open) return kOk;
  if (!backend::close_port()) return kNotOpened;
  g_state.open = false;
  return kOk;
}

// Not tied to the open flag: the answer is whether the port took the time-outs, so it is 0
// without a port.
int SetTimeout(void) {
  g_state.timeouts = {kDefaultTimeoutMs, 0, kDefaultTimeoutMs, 0, kDefaultTimeoutMs};
  return backend::set_timeouts(g_state.timeouts) ? 1 : 0;
}

// A negative time is taken as 0, which leaves reads without a time limit of their own; the
// wait of returnLoop still bounds them.
int SetReadTimeout(int milliseconds) {
  backend::get_timeouts(&g_state.timeouts);
  SetReadTimeouts(milliseconds > 0 ? static_cast<uint32_t>(milliseconds) : 0);
  return backend::set_timeouts(g_state.timeouts) ? 1 : 0;
}

// On a line that is gone the input counts as empty (a hung-up port reports no count), so this
// returns 0 at once; the failure shows in the next sendData or returnLoop.
int Allread(void) {
  if (!g_state.open) return kPortClosed;
  backend::clear_line_errors();
  char scratch[kDrainBufferSize];
  for (int read = 0; read < kDrainReads; ++read) {
    int queued = backend::queued_input();
    if (queued <= 0) return kOk;
    if (queued > kDrainBufferSize) queued = kDrainBufferSize;
    int moved = 0;
    const Started started = backend::start_read(Channel::kDrain, scratch, queued, &moved);
    if (Await(Channel::kDrain, started, kDrainWaitMs, &moved) != kOk) return kTimedOut;
    // Nothing came although the count said there was: the line is gone. There is nothing left
    // to discard, so the drain succeeds; the send or the answer wait that follows reports it.
    if (moved == 0) return kOk;
  }
  return kTooMuchData;
}

// A NULL text or one over 31 characters is refused with 4 before anything is written: the
// caller made an error, and a cut command would reach the conditioner as a different one.
int sendData(const char* text) {
  if (!g_state.open) return kPortClosed;
  if (text == nullptr) return kTooMuchData;
  const size_t length = strnlen(text, kTextBufferSize);
  if (length >= static_cast<size_t>(kTextBufferSize)) return kTooMuchData;
  char copy[kTextBufferSize];
  memcpy(copy, text, length + 1);

  backend::clear_line_errors();
  for (size_t i = 0; i < length; ++i) {
    int moved = 0;
    const Started started = backend::start_write(Channel::kSend, &copy[i], 1, &moved);
    if (Await(Channel::kSend, started, kWriteWaitMs, &moved) != kOk) return kTimedOut;
    // A character the port refused (the line is gone, a write error) did not go out: the text
    // that reaches the conditioner would not be the one asked for, so the rest is not sent.
    if (moved != 1) return kTimedOut;
    backend::sleep_ms(1);
  }
  return kOk;
}

// A NULL buffer is refused with 4 (no room for the answer); nothing is read or written.
// A negative first wait is taken as 0: only a character already waiting is taken.
int returnLoop(char* buffer, int firstWaitMs) {
  if (!g_state.open) return kPortClosed;
  if (buffer == nullptr) return kTooMuchData;
  backend::clear_line_errors();
  const uint32_t first_wait = firstWaitMs > 0 ? static_cast<uint32_t>(firstWaitMs) : 0;
  if (ReadCharacter(&buffer[0], first_wait) != kOk) return kTimedOut;

  SetReadTimeouts(kCharacterWaitMs);
  backend::set_timeouts(g_state.timeouts);
  int stored = 1;
  while (buffer[stored - 1] != kCarriageReturn) {
    backend::clear_line_errors();
    if (ReadCharacter(&buffer[stored], kCharacterWaitMs) != kOk) return kTimedOut;
    ++stored;
    if (stored > kAnswerLimit) return kTooMuchData;
  }
  buffer[stored] = '\0';
  return kOk;
}

}  // extern "C"
