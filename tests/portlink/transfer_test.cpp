// Draining, sending and reading answers over an open port.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "portlink_fixture.h"

namespace portlink_test {
namespace {

using namespace std::string_literals;

constexpr int kBufferSize = 1024;  // the program's answer buffer
constexpr char kUntouched = 'z';

struct AnswerBuffer {
  AnswerBuffer() { memset(bytes, kUntouched, sizeof bytes); }
  // The answer up to and including its NUL.
  std::string Text() const { return std::string(bytes, strnlen(bytes, sizeof bytes)); }
  char bytes[kBufferSize];
};

TEST_F(OpenPortTest, AnswersAreReadUpToTheirCarriageReturn) {
  struct Case {
    const char* name;
    std::string line;
    int result;
    std::string answer;  // the buffer's text on success
  };
  const Case cases[] = {
      {"only a carriage return", "\r", 0, "\r"},
      {"letters", "AB\r", 0, "AB\r"},
      {"NUL and LF are data", "A\0\nB\r"s, 0, "A\0\nB\r"s},
      {"1000 characters ending in CR", std::string(999, 'x') + "\r", 0,
       std::string(999, 'x') + "\r"},
      {"1001 characters without CR", std::string(1001, 'x'), 4, ""},
      {"CR only after 1000 characters", std::string(1000, 'x') + "\r", 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(api_->Allread(), 0);
    AnswerBuffer buffer;
    device_.Send(c.line);
    ASSERT_NE(api_->SetReadTimeout(1000), 0);
    EXPECT_EQ(api_->returnLoop(buffer.bytes, 1000), c.result);
    ASSERT_NE(api_->SetReadTimeout(400), 0);
    if (c.result == 0) {
      EXPECT_EQ(std::string(buffer.bytes, c.answer.size() + 1), c.answer + '\0');
    }
    // At most 1000 characters and the NUL, or 1001 characters on overflow, are ever stored.
    for (int i = 1001; i < kBufferSize; ++i) ASSERT_EQ(buffer.bytes[i], kUntouched) << i;
  }
}

TEST_F(OpenPortTest, BytesAfterTheCarriageReturnWaitUntilTheNextReadOrTheDrain) {
  AnswerBuffer buffer;
  EXPECT_EQ(api_->Allread(), 0);  // nothing queued

  device_.Send("OK\rXY\r");
  ASSERT_EQ(api_->returnLoop(buffer.bytes, 1000), 0);
  EXPECT_EQ(buffer.Text(), "OK\r");
  ASSERT_EQ(api_->returnLoop(buffer.bytes, 1000), 0);
  EXPECT_EQ(buffer.Text(), "XY\r");

  device_.Send("stale answer\rand more");
  ASSERT_TRUE(device_.WaitQueued(21));
  EXPECT_EQ(api_->Allread(), 0);
  device_.Send("N\r");
  ASSERT_EQ(api_->returnLoop(buffer.bytes, 1000), 0);
  EXPECT_EQ(buffer.Text(), "N\r");
}

TEST_F(OpenPortTest, SendDataWritesExactlyTheTextOneCharacterAtATime) {
  const std::string longest(31, 'L');
  struct Case {
    const char* name;
    const char* text;
    int result;
    std::string on_line;
  };
  const Case cases[] = {
      {"empty", "", 0, ""},
      {"a frame", "607B90\r", 0, "607B90\r"},
      {"CR and LF untranslated", "A\nB\r", 0, "A\nB\r"},
      {"31 characters", longest.c_str(), 0, longest},
      {"32 characters", "0123456789012345678901234567890\r", 4, ""},
      {"far too long", "0123456789012345678901234567890123456789012345678901234567890", 4, ""},
      {"no text", nullptr, 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Stopwatch watch;
    EXPECT_EQ(api_->sendData(c.text), c.result);
    if (c.result == 0) {
      // Each character is followed by a pause of 1 ms.
      EXPECT_GE(watch.ElapsedMs(), static_cast<long long>(c.on_line.size()));
    }
    EXPECT_EQ(device_.Received(), c.on_line);
  }
}

TEST_F(OpenPortTest, TimeoutsEndAnAnswer) {
  struct Case {
    const char* name;
    std::vector<Step> line;
    int read_timeout;
    int first_wait;
    int result;
    std::string answer;
    long long wait_ms;
  };
  const Case cases[] = {
      {"no answer within the first wait", {}, 300, 300, 3, "", 300},
      {"port time-out shorter than the first wait", {}, 300, 1500, 3, "", 300},
      {"late first character within the first wait", {{300, "OK\r"}}, 1000, 1000, 0, "OK\r", 300},
      // After the first character each one may take up to 1000 ms, whatever the first wait.
      {"slow characters", {{0, "A"}, {700, "B\r"}}, 300, 300, 0, "AB\r", 700},
      {"answer cut before its carriage return", {{0, "AB"}}, 1000, 1000, 3, "", 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtyDevice device;
    ASSERT_EQ(api_->comOpen(device.path()), 0);
    ASSERT_NE(api_->SetTimeout(), 0);
    AnswerBuffer buffer;
    ASSERT_NE(api_->SetReadTimeout(c.read_timeout), 0);
    const Stopwatch watch;
    device.Play(c.line);
    EXPECT_EQ(api_->returnLoop(buffer.bytes, c.first_wait), c.result);
    ExpectWaitOf(watch.ElapsedMs(), c.wait_ms);
    if (c.result == 0) {
      EXPECT_EQ(buffer.Text(), c.answer);
    }
  }
}

TEST_F(OpenPortTest, LongWaitSleepsInsteadOfBusyPolling) {
  AnswerBuffer buffer;
  ASSERT_NE(api_->SetReadTimeout(2000), 0);
  const Stopwatch watch;
  EXPECT_EQ(api_->returnLoop(buffer.bytes, 2000), 3);
  ExpectWaitOf(watch.ElapsedMs(), 2000);
  EXPECT_LT(watch.CpuSeconds(), 0.1);
}

// An unplugged adapter or a closed pseudo-terminal master: the port reports a hang-up at once
// and for ever. Every transfer must end at once instead of sleeping out its wait, and nothing
// may spin on the dead line.
TEST_F(OpenPortTest, HungUpLineFailsAtOnceWithoutSpinning) {
  device_.HangUp();
  const Stopwatch watch;
  // A gone line has nothing to discard; the transfers that follow report it.
  EXPECT_EQ(api_->Allread(), 0);
  EXPECT_EQ(api_->sendData("607B90\r"), 3) << "no character went out";
  AnswerBuffer buffer;
  for (int read_timeout : {5000, 0}) {  // 0: reads without a time limit of their own
    SCOPED_TRACE(read_timeout);
    ASSERT_NE(api_->SetReadTimeout(read_timeout), 0);
    EXPECT_EQ(api_->returnLoop(buffer.bytes, 5000), 3);
  }
  EXPECT_LT(watch.ElapsedMs(), 2500) << "well before even one of the 5000 ms waits";
  EXPECT_LT(watch.CpuSeconds(), 0.1);
  EXPECT_EQ(api_->comClose(), 0);
}

// The adapter is pulled while the library already waits on it.
TEST_F(OpenPortTest, HangUpDuringAWaitEndsItSoonAfter) {
  AnswerBuffer buffer;
  struct Case {
    const char* name;
    std::vector<Step> line;  // what the device sends before it hangs up
    bool line_full;          // nothing more can go towards the device, so a send waits
    std::function<int()> transfer;
  };
  const Case cases[] = {
      {"answer wait for the first character",
       {},
       false,
       [&] { return api_->returnLoop(buffer.bytes, 5000); }},
      // Between characters the wait is the library's own 1000 ms.
      {"answer wait between characters",
       {{0, "AB"}},
       false,
       [&] { return api_->returnLoop(buffer.bytes, 5000); }},
      // A character's write waits 1000 ms.
      {"send waiting for room", {}, true, [&] { return api_->sendData("60"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtyDevice device;
    ASSERT_EQ(api_->comOpen(device.path()), 0);
    ASSERT_NE(api_->SetTimeout(), 0);
    if (c.line_full) device.FillTowardsMaster();
    const Stopwatch watch;
    device.Play(c.line, 100);
    EXPECT_EQ(c.transfer(), 3);
    // Sat out, the wait would end 1100 ms or more after the start.
    EXPECT_LT(watch.ElapsedMs(), 1000) << "before the wait could have run out";
    EXPECT_LT(watch.CpuSeconds(), 0.1);
    EXPECT_EQ(api_->comClose(), 0);
  }
}

TEST_F(OpenPortTest, WriteThatCannotLeaveTimesOut) {
  device_.FillTowardsMaster();
  const Stopwatch watch;
  EXPECT_EQ(api_->sendData("60"), 3);
  ExpectWaitOf(watch.ElapsedMs(), 1000);
  EXPECT_LT(watch.CpuSeconds(), 0.1);
}

TEST_F(OpenPortTest, NoBufferIsRefusedWithoutReadingTheAnswer) {
  device_.Send("OK\r");
  ASSERT_TRUE(device_.WaitQueued(3));
  EXPECT_EQ(api_->returnLoop(nullptr, 1000), 4);
  AnswerBuffer buffer;
  ASSERT_EQ(api_->returnLoop(buffer.bytes, 1000), 0);
  EXPECT_EQ(buffer.Text(), "OK\r");
}

}  // namespace
}  // namespace portlink_test
