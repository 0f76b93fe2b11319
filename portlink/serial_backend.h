// What the serial port library needs from the operating system. One source file per
// platform implements it (serial_posix.cpp for termios systems); portlink.cpp keeps the
// state, the result codes and the waits, and calls only these.
#pragma once

#include <cstdint>

namespace portlink {

// The port's own time-outs in milliseconds, laid out like the Win32 record so that a Win32
// backend can hand it to the port unchanged. A total read time-out of zero (multiplier and
// constant both 0) means a read has no time limit of its own.
struct PortTimeouts {
  uint32_t read_interval;
  uint32_t read_total_multiplier;
  uint32_t read_total_constant;
  uint32_t write_total_multiplier;
  uint32_t write_total_constant;
};

// Each transfer function moves its bytes through a channel of its own, so a transfer that
// one of them gave up on can never complete into another one's buffer.
enum class Channel { kDrain, kSend, kAnswer };

// How the start of a transfer went.
enum class Started {
  kDone,     // completed at once (a read on a line that is gone completes with no bytes)
  kPending,  // in progress: check with is_complete, sleep with wait_for_progress
  kFailed,   // refused by the port (a write error, the line is gone): nothing was moved
};

namespace backend {

// Opens the named port exclusively and applies 9600 baud, 8 data bits, no parity, 1 stop
// bit, no flow control, DTR and RTS off. False when the port is missing, held by another
// program, or refuses the line settings; nothing is held then.
bool open_port(const char* name);
// False when the port could not be released; it stays open then.
bool close_port();

// Both false when no port is open.
bool set_timeouts(const PortTimeouts& timeouts);
bool get_timeouts(PortTimeouts* timeouts);

// Clears framing, overrun and parity errors so that the next transfer is not stopped by them.
void clear_line_errors();
// Bytes waiting in the input queue; 0 when there are none or the count is not available (as
// on a line that is gone).
int queued_input();

// A read completes with the bytes that are there (at least one, at most size) or, with none,
// when the port's own read time-out passes or at once when the line is gone (hung up, device
// removed, end of file, a read error). A write completes when all bytes are written or the
// port refuses the rest (the line is gone, a write error other than "would block"); `moved`
// then counts only what went out. `moved` receives the bytes transferred when the transfer
// completes. Neither ever waits for a line that is gone: the caller relies on that to fail
// at once instead of sleeping out its wait.
Started start_read(Channel channel, char* data, int size, int* moved);
Started start_write(Channel channel, const char* data, int size, int* moved);
// Checks a pending transfer without blocking.
bool is_complete(Channel channel, int* moved);
// Sleeps until the pending transfer may have progressed, or at most max_ms. Returns at once
// when the line is gone, so that the next is_complete ends the transfer.
void wait_for_progress(Channel channel, uint32_t max_ms);
// Gives up a pending transfer; nothing more reaches its buffer.
void abandon(Channel channel);

// A monotonic millisecond clock.
uint64_t now_ms();
void sleep_ms(uint32_t ms);

// Shows a message with an OK button and returns the answer (1 for OK).
int show_message(const char* text, const char* caption);

}  // namespace backend
}  // namespace portlink
