// The event log viewer (LOG INFO) against the simulated conditioner: every
// kind of entry decoded into its columns, the unknown codes, a log shorter
// than sixteen entries, a failed read; and the decoding of single entries.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/tools/service_window_fixture.h"
#include "tools/event_log_report.h"

namespace norvane::tools::testing {
namespace {

using sim::CommandResult;
using sim::DeviceState;
using sim::ErrorSource;

// LOG INFO in the configuration window of a 6121 whose log `prepare` writes
// (before START adds its "91" and "61").
Opened OpenLog(const std::function<void(sim::EventLog&)>& prepare,
               const std::vector<std::string>& faults = {}, const std::string& answers = "") {
  Bench b;
  b.Connect("6121", [&](sim::Conditioner& unit) { prepare(unit.Log()); });
  if (::testing::Test::HasFatalFailure()) return {};
  return OpenServiceWindow(b, 1133, "LOG INFOMATION", faults, answers);
}

const std::vector<std::string> kIdentification = {"Model : 6121 -A01", "Hardware version : 110",
                                                  "Software version : 205",
                                                  "Serial Number : 124001", ""};

std::vector<std::string> LogText(const std::vector<std::string>& entries) {
  std::vector<std::string> lines = kIdentification;
  lines.insert(lines.end(), entries.begin(), entries.end());
  return lines;
}

TEST(EventLog, EveryKindOfEntryInItsColumns) {
  const Opened opened = OpenLog([](sim::EventLog& log) {
    log.Clear();
    log.AddEvent(DeviceState::kInit);
    log.AddEvent(DeviceState::kHalt);
    for (const ErrorSource source :
         {ErrorSource::kWatchdog, ErrorSource::kPowerSupply, ErrorSource::kMemory}) {
      log.AddErrorOccurred(DeviceState::kError, source);
    }
    log.AddErrorRecovered(DeviceState::kRun, ErrorSource::kAdc);
    log.AddErrorRecovered(DeviceState::kPause, ErrorSource::kDaOutput);
    log.AddErrorOccurred(DeviceState::kError, ErrorSource::kTemperature);
    log.AddErrorRecovered(DeviceState::kHalt, ErrorSource::kBurnout);
    log.AddCommand(DeviceState::kPause, "13", CommandResult::kBusy);
    log.AddCommand(DeviceState::kRun, "05", CommandResult::kError);
    // What this firmware never writes: unknown kind, state, source, result.
    log.AddRaw("0900030000000000");
    log.AddRaw("0206080000000000");
    log.AddRaw("04050700ZZ000000");
  });
  EXPECT_EQ(Lines(opened.text), LogText({
                                    "LOG01: COMMAND         : PAUSE : SUCCESS :61",
                                    "LOG02: COMMAND         : RUN   : SUCCESS :91",
                                    "LOG03: COMMAND         : HALT  : ???     :ZZ",
                                    "LOG04: ERROR OCCURRED  : ???   : ???     ",
                                    "LOG05: ??? : ???   ",
                                    "LOG06: COMMAND         : RUN   : ERROR   :05",
                                    "LOG07: COMMAND         : PAUSE : BUSY    :13",
                                    "LOG08: ERROR RECOVERED : HALT  : BURNOUT ",
                                    "LOG09: ERROR OCCURRED  : ERROR : TEMP    ",
                                    "LOG10: ERROR RECOVERED : PAUSE : DAOUT   ",
                                    "LOG11: ERROR RECOVERED : RUN   : ADC     ",
                                    "LOG12: ERROR OCCURRED  : ERROR : MEMORY  ",
                                    "LOG13: ERROR OCCURRED  : ERROR : PS      ",
                                    "LOG14: ERROR OCCURRED  : ERROR : WDT     ",
                                    "LOG15: EVENT           : HALT  ",
                                    "LOG16: EVENT           : INIT  ",
                                }));
  EXPECT_EQ(opened.frames, FramesOf({"62"}));
  EXPECT_TRUE(opened.messages.empty()) << ::testing::PrintToString(opened.messages);
}

// A unit that keeps four entries answers with a shorter log: the slots it
// does not have show the unknown forms, and nothing past the answer is read.
TEST(EventLog, ShortLogShowsWhatItHas) {
  const Opened opened = OpenLog([](sim::EventLog& log) { log.SetCapacity(4); });
  std::vector<std::string> entries = {
      "LOG01: COMMAND         : PAUSE : SUCCESS :61",
      "LOG02: COMMAND         : RUN   : SUCCESS :91",
      "LOG03: EVENT           : INIT  ",
      "LOG04: ??? : ???   ",
  };
  for (int k = 5; k <= 16; ++k) {
    entries.push_back("LOG" + std::string(k < 10 ? "0" : "") + std::to_string(k) +
                      ": ??? : ???   ");
  }
  EXPECT_EQ(Lines(opened.text), LogText(entries));
}

TEST(EventLog, FailedReadShowsNoLog) {
  const Opened opened = OpenLog([](sim::EventLog&) {}, {"status=01:62"}, "answer ok\nanswer ok\n");
  EXPECT_EQ(opened.text, "");
  EXPECT_EQ(opened.frames, FramesOf({"62", "62", "62"}));
  EXPECT_EQ(opened.messages,
            (std::vector<std::string>{"IRREGULAR RESPONSE RECEIVED", "ERR(TEST)"}));
}

TEST(EventLogText, EntriesDecodeIntoPaddedColumns) {
  const struct {
    const char* entry;
    const char* line;
  } cases[] = {
      {"0402000013000000", "COMMAND         : RUN   : SUCCESS :13\r\n"},
      {"0203070000000000", "ERROR OCCURRED  : PAUSE : BURNOUT \r\n"},
      {"01019999ABCDEF01", "EVENT           : INIT  \r\n"},  // 4..15 ignored
      {"0301", "ERROR RECOVERED : INIT  : ???     \r\n"},    // cut after the state
      {"04", "COMMAND         : ???   : ???     :\r\n"},
      {"", "??? : ???   \r\n"},
      {"1", "??? : ???   \r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeLogEntry(c.entry), c.line) << c.entry;
  }
}

TEST(EventLogText, AnswerCutInsideTheIdentification) {
  const std::vector<std::string> lines = Lines(FormatEventLog("62006121-A0111"));
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5),
            (std::vector<std::string>{"Model : 6121 -A01", "Hardware version : 11",
                                      "Software version : ", "Serial Number : ", ""}));
  EXPECT_EQ(lines[5], "LOG01: ??? : ???   ");
  EXPECT_EQ(lines[20], "LOG16: ??? : ???   ");
}

}  // namespace
}  // namespace norvane::tools::testing
