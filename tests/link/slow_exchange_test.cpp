// Exchanges that wait out the real answer time-outs: 3 s per try for most
// commands, 10 s for the long-running ones. Labelled slow.

#include <gtest/gtest.h>

#include <chrono>

#include "link/commands.h"
#include "link/result_codes.h"
#include "tests/link/link_fixture.h"

namespace norvane::testing {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

class SlowExchange : public LinkFixture {};

// Silent or cut off: three tries, then one time-out message.
struct TimeOutCase {
  const char* name;
  const char* command;
  const char* reply;   // "" stays silent; no carriage return cuts the answer off
  milliseconds least;  // what the three waits must at least take
  const char* reason;  // beside the message, after the port's name
};

void PrintTo(const TimeOutCase& c, std::ostream* out) {
  *out << c.name;
}

const TimeOutCase kTimeOuts[] = {
    {"Silent", "61", "", milliseconds(3 * 3000), ": command 61, 3 tries: nothing came back."},
    {"CutOff", "61", "6100", milliseconds(3 * 1000),
     ": command 61, 3 tries: the answer stopped after 4 characters: \"6100\"."},
    {"SilentLongRunning", "29", "", milliseconds(3 * 10000),
     ": command 29, 3 tries: nothing came back."},
};

class TimeOut : public LinkFixture, public ::testing::WithParamInterface<TimeOutCase> {};

TEST_P(TimeOut, CostsThreeTriesAndShowsOneMessage) {
  const TimeOutCase& c = GetParam();
  Connect([&c](const std::string&) { return Reply{c.reply}; });
  const auto start = Clock::now();
  EXPECT_EQ(link.SendCommand(c.command), kResultTimeout);
  const auto took = Clock::now() - start;
  EXPECT_EQ(FramesSeen().size(), 3u);
  EXPECT_EQ(notifier.messages,
            std::vector<std::string>{"COMMUNICATION TIME OUT. CHECK CONNECTION"});
  EXPECT_EQ(notifier.reasons, std::vector<std::string>{device->PortName() + c.reason});
  EXPECT_EQ(link.LastAnswer, c.reply);
  EXPECT_GE(took, c.least);
  EXPECT_LE(took, c.least + milliseconds(3 * 500));
}

INSTANTIATE_TEST_SUITE_P(Answers, TimeOut, ::testing::ValuesIn(kTimeOuts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlowExchange, LongRunningCommandsWaitUpToTenSeconds) {
  Connect([](const std::string& frame) {
    return Reply{ScriptedConditioner::Answer(frame.substr(0, 2), "00"), milliseconds(3500)};
  });
  const struct {
    const char* name;
    int (*send)(DeviceLink&);
  } cases[] = {
      {"29", SendReturnToDefault},
      {"32", SendInputAutoZero},
      {"35", SendInputAutoSpan},
      {"59", SaveFactoryConfiguration},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.send(link), kResultOk) << c.name;
  }
  EXPECT_EQ(FramesSeen().size(), 4u);
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(SlowExchange, ProgrammingStartShowsNoMessageForATimeOut) {
  Connect([](const std::string&) { return Reply{"9100"}; });  // cut off, no carriage return
  EXPECT_EQ(StartProgramming(link), kResultTimeout);
  EXPECT_EQ(FramesSeen().size(), 6u);
  EXPECT_TRUE(notifier.messages.empty());
  // For the caller's message.
  EXPECT_EQ(link.LastFailureReason(),
            device->PortName() +
                ": command 91 (programming start, both access codes), 3 tries: the answer "
                "stopped after 4 characters: \"9100\".");
}

}  // namespace
}  // namespace norvane::testing
