// The runner on a real pseudo-terminal, driven through plain descriptors.

#include "sim/pty_conditioner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "sim_test_support.h"

namespace norvane::sim::test {
namespace {

using namespace std::chrono_literals;

// The program's end of the line, opened like a serial port.
class Port {
 public:
  explicit Port(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY)) {}
  ~Port() { Close(); }
  bool Open() const { return fd_ >= 0; }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  void Send(const std::string& bytes) {
    ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Reads up to and including a carriage return; what came when the wait ends.
  std::string ReadLine(std::chrono::milliseconds wait = 3000ms) {
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + wait;
    while (line.empty() || line.back() != '\r') {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd fds{fd_, POLLIN, 0};
      if (::poll(&fds, 1, static_cast<int>(left.count())) <= 0) break;
      char c;
      if (::read(fd_, &c, 1) != 1) break;
      line.push_back(c);
    }
    return line;
  }
  std::string Exchange(const std::string& commandText, std::chrono::milliseconds wait = 3000ms) {
    Send(Frame(commandText));
    return ReadLine(wait);
  }

 private:
  int fd_;
};

class PtyConditionerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(sim.Start(), 0); }
  PtyConditioner sim;
};

TEST_F(PtyConditionerTest, AnswersOnTheDeviceAndRecordsEveryByteReceived) {
  Port port(sim.DevicePath());
  ASSERT_TRUE(port.Open());
  EXPECT_EQ(BodyOf(port.Exchange("60")), "60006121-A01");
  port.Send("61");
  port.Send("6BB1\r");
  EXPECT_EQ(BodyOf(port.ReadLine()).substr(0, 12), "61006121-A01");
  ASSERT_TRUE(sim.Transcript().WaitForFrames(2, 5000ms));
  EXPECT_EQ(sim.Transcript().ReceivedFrames(), (std::vector<std::string>{"607B90\r", "616BB1\r"}));
  std::vector<TimedText> frames = sim.Transcript().Received();
  ASSERT_EQ(frames[1].times.size(), 7u);
  EXPECT_LE(frames[1].times.front(), frames[1].times.back());
  EXPECT_LE(frames[0].times.back(), frames[1].times.front());
  ASSERT_TRUE(sim.Transcript().WaitForAnswers(2, 5000ms));
  EXPECT_EQ(sim.Transcript().SentAnswers().size(), 2u);
}

TEST_F(PtyConditionerTest, SurvivesTheProgramClosingAndReopeningThePort) {
  {
    Port port(sim.DevicePath());
    ASSERT_TRUE(port.Open());
    EXPECT_EQ(BodyOf(port.Exchange("60")).substr(0, 4), "6000");
  }
  // Nobody holds the device for a while: the runner must neither spin nor stop.
  std::this_thread::sleep_for(100ms);
  Port again(sim.DevicePath());
  ASSERT_TRUE(again.Open());
  EXPECT_EQ(BodyOf(again.Exchange("60")).substr(0, 4), "6000");
  EXPECT_EQ(sim.Transcript().ReceivedCount(), 2u);
}

TEST_F(PtyConditionerTest, StateCanBeChangedWhileItRuns) {
  Port port(sim.DevicePath());
  ASSERT_TRUE(port.Open());
  EXPECT_EQ(BodyOf(port.Exchange("60")), "60006121-A01");
  sim.WithConditioner([](Conditioner& unit) { unit.SetModel("6350"); });
  EXPECT_EQ(BodyOf(port.Exchange("60")), "60006350-A01");
  sim.WithConditioner([](Conditioner& unit) { unit.SetFixedOutput('0'); });
  EXPECT_EQ(BodyOf(port.Exchange("61")).substr(26, 1), "0");
  FaultRule rule;
  std::string error;
  ASSERT_TRUE(ParseFaultRule("no-answer:60:1", rule, error));
  sim.AddFault(rule);
  EXPECT_EQ(port.Exchange("60", 300ms), "") << "the line stays silent";
  sim.ClearFaults();
  EXPECT_EQ(BodyOf(port.Exchange("60")), "60006350-A01");
}

TEST_F(PtyConditionerTest, DelayedAnswerComesLaterAndStopDropsWhatIsPending) {
  sim.WithConditioner([](Conditioner& unit) {
    unit.SetLongCommandTime(200ms);
    unit.Faults().Add(FaultRule{FaultKind::kDelay, "61", 0, "01", 60000ms});
  });
  Port port(sim.DevicePath());
  ASSERT_TRUE(port.Open());
  port.Send(Frame("91" + std::string(Conditioner::kFirstAccessCode)));
  EXPECT_EQ(BodyOf(port.ReadLine()), "9100");
  auto sent = std::chrono::steady_clock::now();
  port.Send(Frame("29"));
  EXPECT_EQ(port.ReadLine(100ms), "") << "a long command is not answered at once";
  EXPECT_EQ(BodyOf(port.ReadLine()), "2900");
  EXPECT_GE(std::chrono::steady_clock::now() - sent, 200ms);
  port.Send(Frame("61"));  // its answer would come in a minute
  ASSERT_TRUE(sim.Transcript().WaitForFrames(3, 5000ms));
  auto stopping = std::chrono::steady_clock::now();
  sim.Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - stopping, 2000ms);
  EXPECT_FALSE(sim.Running());
  sim.Stop();  // a second stop does nothing
}

TEST(PtyConditionerRestart, StartsAgainOnAFreshDeviceAfterStop) {
  PtyConditioner sim;
  ASSERT_EQ(sim.Start(), 0);
  EXPECT_EQ(sim.Start(), EALREADY);
  sim.Stop();
  ASSERT_EQ(sim.Start(), 0);
  Port port(sim.DevicePath());
  ASSERT_TRUE(port.Open());
  EXPECT_EQ(BodyOf(port.Exchange("99")), "9900");
}

}  // namespace
}  // namespace norvane::sim::test
