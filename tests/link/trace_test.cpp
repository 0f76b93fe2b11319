// NORVANE_TRACE=1 prints the line's traffic to standard error.

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "link/crc16.h"
#include "link/link_trace.h"
#include "tests/link/link_fixture.h"

namespace norvane::testing {
namespace {

class Trace : public ::testing::Test {
 protected:
  void TearDown() override { unsetenv("NORVANE_TRACE"); }

  // Runs one "61" exchange with a fresh link and returns what went to stderr.
  std::string TraceOfOneExchange() {
    RecordingNotifier notifier;
    DeviceLink link(notifier);
    ScriptedConditioner device([](const std::string&) {
      return Reply{ScriptedConditioner::Answer("61", "00",
                                               "\x02"
                                               "A")};
    });
    EXPECT_EQ(link.OpenPort(device.PortName()), 0);
    link.SetDefaultTimeouts();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(link.SendCommand("61"), 0);
    std::string trace = ::testing::internal::GetCapturedStderr();
    link.ClosePort();
    return trace;
  }
};

TEST_F(Trace, OnShowsFramesAnswersAndResultsWithTimeStamps) {
  setenv("NORVANE_TRACE", "1", 1);
  const std::string trace = TraceOfOneExchange();
  const std::string answerCrc = Crc16Text(
      "6100\x02"
      "A");
  EXPECT_NE(trace.find("norvane-link send 616BB1\\r\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find("norvane-link recv 6100\\x02A" + answerCrc + "\\r\n"), std::string::npos)
      << trace;
  EXPECT_NE(trace.find("norvane-link try 1 of 61 result 0\n"), std::string::npos) << trace;
  const std::regex line(R"(\d\d:\d\d:\d\d\.\d\d\d norvane-link .*)");
  std::size_t start = 0;
  while (start < trace.size()) {
    const std::size_t end = trace.find('\n', start);
    ASSERT_NE(end, std::string::npos);
    EXPECT_TRUE(std::regex_match(trace.substr(start, end - start), line))
        << trace.substr(start, end - start);
    start = end + 1;
  }
}

TEST_F(Trace, OffByDefaultAndForOtherValues) {
  for (const char* value : {static_cast<const char*>(nullptr), "0", "yes"}) {
    if (value) setenv("NORVANE_TRACE", value, 1);
    EXPECT_EQ(TraceOfOneExchange(), "") << (value ? value : "unset");
  }
}

TEST(TraceText, ControlCharactersAreMadeVisible) {
  EXPECT_EQ(LinkTrace::Visible(std::string("A\r\n\t\\\x01\x7F\xFF", 8)),
            "A\\r\\n\\t\\\\\\x01\\x7F\\xFF");
}

}  // namespace
}  // namespace norvane::testing
