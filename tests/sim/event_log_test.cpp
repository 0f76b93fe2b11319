// The answer to "62": identification, then the last sixteen log entries.

#include "sim/event_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim_test_support.h"

namespace norvane::sim::test {
namespace {

// The answer body is 280 characters: a 24-character identification ("62", "00", then model 4,
// suffix 4, hardware 3, software 3 and serial 6 characters) followed by sixteen 16-character
// entries. 24 + 16 × 16 = 280.
TEST(EventLogAnswer, IdentificationThenSixteenEntriesNewestFirst) {
  ConditionerConfig config;
  config.modelNumber = "6124";
  config.suffix = "-X99";
  config.hardwareVersion = "201";
  config.softwareVersion = "317";
  config.serialNumber = "Z00042";
  Unit unit;
  unit.conditioner = Conditioner(config);
  unit.StartProgramming();              // received while running
  ASSERT_EQ(unit.Status("01F"), "00");  // received in programming mode: state pause
  ASSERT_EQ(unit.Status("01Z"), "02");  // refused: result error
  std::string body = unit.Body("62");
  ASSERT_EQ(body.size(), 280u);
  EXPECT_EQ(body.substr(0, 24), "6200" + std::string("6124") + "-X99" + "201" + "317" + "Z00042");
  // Newest first, so the refused "01Z" comes before the accepted "01F", then the programming
  // start, then power on. The third field is 01 only for the refused command.
  const std::vector<std::string> entries{
      // kind, state, result/source, unused, code, unused
      "04"
      "03"
      "01"
      "00"
      "01"
      "000000",
      "04"
      "03"
      "00"
      "00"
      "01"
      "000000",
      "04"
      "02"
      "00"
      "00"
      "91"
      "000000",
      "01"
      "01"
      "00"
      "00"
      "00"
      "000000",  // power on
  };
  // Only four entries exist, so slots 5 to 16 must be sixteen '0' characters each. This shows the
  // report pads up to the full sixteen.
  for (std::size_t k = 0; k < 16; ++k) {
    std::string expected = k < entries.size() ? entries[k] : std::string(16, '0');
    EXPECT_EQ(body.substr(24 + 16 * k, 16), expected) << "LOG" << k + 1;
  }
  // "62" itself shows up in the next answer.
  EXPECT_EQ(unit.Body("62").substr(24, 16), "0403000062000000");
}

// 20 × "60" plus one "61" makes 21 commands, plus the power-on entry. Only the newest sixteen
// survive: "61" first, then fifteen "60", so power on and five "60" are gone.
TEST(EventLogAnswer, KeepsOnlyTheLastSixteenEntries) {
  Unit unit;
  for (int i = 0; i < 20; ++i) unit.Exchange("60");
  unit.Exchange("61");
  std::string log = unit.Body("62").substr(24);
  EXPECT_EQ(log.substr(0, 16), "0402000061000000");
  for (int k = 1; k < 16; ++k) {
    EXPECT_EQ(log.substr(16 * k, 16), "0402000060000000") << "LOG" << k + 1;
  }
}

TEST(EventLogAnswer, CommandWithBadCrcIsLoggedAsFailed) {
  Unit unit;
  // The frame has a two-character CRC field, so it cannot check. The command is still logged under
  // code "60", with 01 in the result field.
  unit.conditioner.Receive("6012AB\r");
  std::string log = unit.Body("62").substr(24);
  EXPECT_EQ(log.substr(0, 16), "0402010060000000");
}

// Entries are added oldest first and read back newest first, so Entries()[0] is the command added
// last. The kind field tells the four kinds apart: 01 event, 02 error recovered, 03 error
// occurred, 04 command.
TEST(EventLog, EntryLayoutForEveryKind) {
  EventLog log;
  log.AddEvent(DeviceState::kHalt);
  log.AddErrorOccurred(DeviceState::kError, ErrorSource::kAdc);
  log.AddErrorRecovered(DeviceState::kRun, ErrorSource::kTemperature);
  log.AddCommand(DeviceState::kPause, "13", CommandResult::kBusy);
  ASSERT_EQ(log.Entries().size(), 4u);
  EXPECT_EQ(log.Entries()[0], "0403020013000000");
  EXPECT_EQ(log.Entries()[1], "0302060000000000");
  EXPECT_EQ(log.Entries()[2], "0204040000000000");
  EXPECT_EQ(log.Entries()[3], "0105000000000000");
  // Report is always capacity × 16 characters, here the default sixteen, even with only four
  // entries.
  EXPECT_EQ(log.Report().size(), 256u);
}

// Entries of another firmware, and a unit that keeps fewer of them.
TEST(EventLog, RawEntriesAndAShorterLog) {
  EventLog log;
  // Short raw text is padded with '0' to 16 characters, as "09" becomes "0900000000000000". Longer
  // text is cut to 16, so "EXTRA" is dropped.
  log.AddRaw("09");
  log.AddRaw("0402000013000000EXTRA");
  ASSERT_EQ(log.Entries().size(), 2u);
  EXPECT_EQ(log.Entries()[0], "0402000013000000");
  EXPECT_EQ(log.Entries()[1], "0900000000000000");
  // With capacity 3 and two entries, Report still yields three slots, the last one all zeros.
  log.SetCapacity(3);
  EXPECT_EQ(log.Report(),
            "0402000013000000"
            "0900000000000000" +
                std::string(16, '0'));
  log.AddEvent(DeviceState::kRun);
  log.AddEvent(DeviceState::kHalt);
  // Adding two entries to a full log of three drops the oldest, the raw "09". The two events come
  // newest first.
  EXPECT_EQ(log.Report(),
            "0105000000000000"
            "0102000000000000"
            "0402000013000000");

  Unit unit;
  unit.conditioner.Log().SetCapacity(4);
  // The answer size follows the log capacity: 24 + 4 × 16 = 88.
  EXPECT_EQ(unit.Body("62").size(), 24u + 4 * 16);
}

TEST(EventLog, ErrorSourceNamesRoundTrip) {
  // Each name must map to a source and back to the same text. An unknown name such as "fire"
  // yields an empty optional.
  for (const char* name :
       {"watchdog", "power", "memory", "adc", "daout", "temperature", "burnout"}) {
    auto source = ErrorSourceFromName(name);
    ASSERT_TRUE(source.has_value()) << name;
    EXPECT_EQ(ErrorSourceName(*source), name);
  }
  EXPECT_FALSE(ErrorSourceFromName("fire").has_value());
}

}  // namespace
}  // namespace norvane::sim::test
