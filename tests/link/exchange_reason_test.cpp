// The reason beside an exchange's message: the port, the command, the tries
// and what came back on the last one, for each way the line can fail.

#include "link/exchange_reason.h"

#include <gtest/gtest.h>

#include <memory>

#include "link/commands.h"
#include "link/crc16.h"
#include "link/device_link.h"
#include "link/result_codes.h"
#include "link/status_codes.h"
#include "sim/pty_conditioner.h"
#include "sim/status.h"
#include "tests/link/recording_notifier.h"

namespace norvane::testing {
namespace {

void ExpectHas(const std::string& reason, const std::vector<std::string>& fragments) {
  for (const std::string& fragment : fragments) {
    EXPECT_NE(reason.find(fragment), std::string::npos)
        << "\"" << fragment << "\" not in: " << reason;
  }
}

// A simulated 6121 with one fault, the link's port open on it.
class FaultyUnit : public ::testing::Test {
 protected:
  void Connect(const std::string& fault) {
    sim::ConditionerConfig config;
    config.modelNumber = "6121";
    device = std::make_unique<sim::PtyConditioner>(config);
    sim::FaultRule rule;
    std::string error;
    ASSERT_TRUE(sim::ParseFaultRule(fault, rule, error)) << error;
    device->AddFault(rule);
    ASSERT_EQ(device->Start(), 0);
    port = device->DevicePath();
    ASSERT_EQ(link.OpenPort(port), kResultOk) << link.PortLibraryError();
    ASSERT_TRUE(link.SetDefaultTimeouts());
  }
  void TearDown() override {
    link.ClosePort();
    if (device) device->Stop();
  }

  RecordingNotifier notifier;
  DeviceLink link{notifier};
  std::unique_ptr<sim::PtyConditioner> device;
  std::string port;
};

// Faults that fail each try at once; the fixed message stays as it was and
// the reason beside it tells them apart.
TEST_F(FaultyUnit, EachFailureOfTheLineIsNamedBesideItsMessage) {
  const struct {
    const char* fault;
    const char* command;
    int result;
    const char* message;
    std::vector<std::string> reason;
  } cases[] = {
      {"bad-crc:61",
       "61",
       kResultCrcError,
       "MALFANCTION IN CRC",
       {": command 61, 3 tries: the answer \"61006121-A01", "ends in CRC", ", but its text gives"}},
      {"lowercase-crc:61",
       "61",
       kResultCrcError,
       "MALFANCTION IN CRC",
       {": command 61, 3 tries: the answer \"61006121-A01", "ends in CRC"}},
      {"wrong-echo:61",
       "61",
       kResultWrongEcho,
       "IMPROPER RESPONSE ID",
       {": command 61, 3 tries: the answer \"62006121-A01", "echoes command 62."}},
      {"status=01:61",
       "61",
       kResultRefused,
       "IRREGULAR RESPONSE RECEIVED",
       {": command 61, 3 tries: the conditioner refused it with status 01: unknown command code."}},
      {"status=03:02",
       "027",
       kResultRefused,
       "IRREGULAR RESPONSE RECEIVED",
       {": command 02 (\"027\"), 3 tries: the conditioner refused it with status 03: value out of "
        "range, or a code this model line does not have."}},
      {"status=07:13",
       "133",
       kResultRefused,
       "IRREGULAR RESPONSE RECEIVED",
       {"status 07: not possible on this unit."}},
      {"status=42:61",
       "61",
       kResultRefused,
       "IRREGULAR RESPONSE RECEIVED",
       {"refused it with status 42, a status it does not use."}},
      {"long-stream:61",
       "61",
       kResultTooMuchData,
       "INADEQUATE RECEIVING DATA SIZE",
       {"the answer did not end within 1000 characters: \"#####", "...\" (1001 characters)."}},
      // The line pulled at the first try: nothing came back, and the frames
      // of the next tries could not go out.
      {"hang-up:61:1",
       "61",
       kResultTimeout,
       "COMMUNICATION TIME OUT. CHECK CONNECTION",
       {": command 61, 3 tries: the frame could not be sent (the line is gone"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    Connect(c.fault);
    notifier.messages.clear();
    notifier.reasons.clear();
    EXPECT_EQ(link.SendCommand(c.command), c.result);
    EXPECT_EQ(notifier.messages, std::vector<std::string>{c.message});
    ASSERT_EQ(notifier.reasons.size(), 1u);
    EXPECT_EQ(notifier.reasons[0].rfind(port + ": command ", 0), 0u) << notifier.reasons[0];
    ExpectHas(notifier.reasons[0], c.reason);
    EXPECT_EQ(link.LastFailureReason(), notifier.reasons[0]);
    TearDown();
  }
}

// The CRC the answer carried and the one its text gives, both as digits.
TEST_F(FaultyUnit, WrongCrcShowsBothCrcs) {
  Connect("bad-crc:60");
  EXPECT_EQ(RequestModel(link), kResultCrcError);
  const std::string raw = link.LastAnswer;  // after a bad CRC: the raw answer
  ASSERT_GT(raw.size(), 5u);
  const std::string body = raw.substr(0, raw.size() - 5);
  EXPECT_EQ(notifier.reasons,
            std::vector<std::string>{port + ": command 60, 3 tries: the answer \"" + body +
                                     raw.substr(body.size(), 4) + "\\r\" ends in CRC " +
                                     raw.substr(body.size(), 4) + ", but its text gives " +
                                     Crc16Text(body) + "."});
  EXPECT_NE(raw.substr(body.size(), 4), Crc16Text(body));
}

// The programming start shows no message for a refusal; its caller shows
// one with this reason, which never shows an access code.
TEST_F(FaultyUnit, ProgrammingStartSaysWhatCameBackWithoutTheAccessCodes) {
  Connect("status=05:91");
  EXPECT_EQ(StartProgramming(link), kResultRefused);
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_EQ(link.LastFailureReason(),
            port +
                ": command 91 (programming start, both access codes), 3 tries: the "
                "conditioner refused it with status 05: wrong programming access code.");
  EXPECT_EQ(link.LastFailureReason().find("5820"), std::string::npos);

  device->ClearFaults();
  EXPECT_EQ(StartProgramming(link), kResultOk);
  EXPECT_EQ(link.LastFailureReason(), "");
}

// What the simulated line cannot bring at once: an answer cut off, one try,
// answers too short to check.
TEST(ExchangeFailureReason, SaysWhatCameBackOnTheLastTry) {
  const std::string noStatus = "61" + Crc16Text("61") + "\r";
  const struct {
    int tries;
    ExchangeTry last;
    std::string reason;
  } cases[] = {
      {3, {kResultTimeout, true, ""}, "COM3: command 61, 3 tries: nothing came back."},
      {1, {kResultTimeout, true, ""}, "COM3: command 61, 1 try: nothing came back."},
      {3,
       {kResultTimeout, true, "6100"},
       "COM3: command 61, 3 tries: the answer stopped after 4 characters: \"6100\"."},
      {3,
       {kResultRefused, true, noStatus},
       "COM3: command 61, 3 tries: the answer \"61" + Crc16Text("61") + "\\r\" carries no status."},
      {3,
       {kResultCrcError, true, "\r"},
       "COM3: command 61, 3 tries: the answer \"\\r\" is too short for a CRC."},
      {2,
       {kResultTimeout, false, ""},
       "COM3: command 61, 2 tries: the frame could not be sent (the line is gone, or the port "
       "refused it)."},
      {3, {kResultPortNotOpen, false, ""}, "COM3: command 61, 3 tries: no port is open."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExchangeFailureReason(FailedExchange{"COM3", "61", false, c.tries, c.last}),
              c.reason);
  }
}

// The link's table of statuses and the simulated conditioner's agree: every
// status the unit answers with has its meaning here.
TEST(StatusMeaning, EveryStatusOfTheConditionerHasItsMeaning) {
  for (const sim::StatusCode& status : sim::kStatusCodes) {
    EXPECT_NE(StatusMeaning(status.code), nullptr) << status.code;
  }
  EXPECT_EQ(StatusMeaning("08"), nullptr);
  EXPECT_EQ(StatusMeaning("0"), nullptr);
}

}  // namespace
}  // namespace norvane::testing
