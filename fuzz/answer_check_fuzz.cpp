// The answer check of every exchange over any bytes from the line: the CRC
// against a plain bitwise one, the result against the order of the checks
// (CRC, echo, status), LastAnswer touched only once CRC and echo are right.
// A correctly framed copy of the input must pass the CRC, and the same copy
// with one byte changed must not.
//
// Input: the frame sent, the raw answer.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "link/crc16.h"
#include "link/device_link.h"
#include "link/result_codes.h"

namespace {

using namespace norvane;
using namespace norvane::fuzz;

// The check alone never talks to the user: SendCommand shows the message.
class SilentNotifier : public ui::Notifier {
 public:
  ui::MessageResult ShowMessage(const std::string&, ui::MessageButtons, ui::MessageIcon) override {
    ++messages;
    return ui::MessageResult::Ok;
  }
  void BeginBusy() override {}
  void EndBusy() override {}
  int messages = 0;
};

// CRC-16/GENIBUS bit by bit: init 0xFFFF, polynomial 0x1021, most
// significant bit first, complemented.
std::string ReferenceCrcText(std::string_view text) {
  unsigned crc = 0xFFFF;
  for (unsigned char byte : text) {
    for (int bit = 7; bit >= 0; --bit) {
      const bool top = ((crc >> 15) & 1) != (((byte >> bit) & 1) != 0);
      crc = (crc << 1) & 0xFFFF;
      if (top) crc ^= 0x1021;
    }
  }
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04X", crc ^ 0xFFFF);
  return digits;
}

// The result the checks give, in their order.
int ExpectedResult(std::string_view raw, std::string_view sent) {
  if (raw.size() < 5) return kResultCrcError;
  const std::string_view body = raw.substr(0, raw.size() - 5);
  if (raw.substr(body.size(), 4) != ReferenceCrcText(body)) return kResultCrcError;
  if (body.substr(0, 2) != sent.substr(0, 2)) return kResultWrongEcho;
  if (body.size() < 4 || body.substr(2, 2) != "00") return kResultRefused;
  return kResultOk;
}

void CheckAnswer(DeviceLink& link, std::string_view raw, std::string_view sent) {
  const std::string before = "\x01untouched";
  link.LastAnswer = before;
  const int result = link.CheckAnswer(raw, sent);
  CHECK(result == ExpectedResult(raw, sent), "CRC, then echo, then status decide the result");
  if (result == kResultOk || result == kResultRefused) {
    CHECK(link.LastAnswer == raw.substr(0, raw.size() - 5),
          "a checked answer leaves its body in LastAnswer");
  } else {
    CHECK(link.LastAnswer == before, "a bad CRC or echo leaves LastAnswer alone");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto field = Fields(data, size, 2);
  const std::string_view sent = field[0];
  const std::string_view raw = field[1];

  CHECK(Crc16Text(raw) == ReferenceCrcText(raw), "the CRC is CRC-16/GENIBUS");

  SilentNotifier notifier;
  DeviceLink link(notifier, "libportlink-missing.so");
  CheckAnswer(link, raw, sent);

  // The input as the body of a correctly framed answer to the command it
  // echoes: the command's first two characters; a shorter body is echoed whole.
  const std::string body(raw);
  const std::string framed = body + ReferenceCrcText(body) + "\r";
  const std::string command = body.size() >= 2 ? body.substr(0, 2) + "6BB1\r" : body;
  CheckAnswer(link, framed, command);
  CHECK(link.LastAnswer == body, "a framed answer passes CRC and echo");

  // One byte changed anywhere in the body or the CRC digits: CRC-16 finds
  // every error within 16 bits.
  std::string damaged = framed;
  const std::size_t at =
      static_cast<unsigned char>(sent.empty() ? 0 : sent.back()) % (framed.size() - 1);
  damaged[at] = static_cast<char>(damaged[at] ^ (sent.size() % 255 + 1));
  link.LastAnswer = "";
  CHECK(link.CheckAnswer(damaged, command) == kResultCrcError, "a changed byte fails the CRC");
  CHECK(link.LastAnswer.empty(), "a failed CRC leaves LastAnswer alone");
  CHECK(notifier.messages == 0, "the answer check shows no message");
  return 0;
}
