// A worker hands its result to the parent as JSON: everything the parent
// prints comes back as it went, whatever bytes a unit or a file put in it.

#include "app/unit_result.h"

#include <gtest/gtest.h>

#include <string>

namespace norvane::app {
namespace {

TEST(UnitResult, JsonCarriesEverythingThroughAWorkersPipe) {
  UnitResult full;
  full.command = "read";
  full.port = "/dev/ttyUSB0";
  full.status = 1;
  SettingsRecord record;
  record.model = "6150-A01";
  record.serialNumber = "124001";
  record.hardwareVersion = "110";
  record.softwareVersion = "205";
  full.record = record;
  full.messages = {"IRREGULAR RESPONSE RECEIVED", "ERR(cmdRange)"};
  full.reasons = {"command 02, 3 tries: refused with status 03", ""};
  full.error = "FILE TRANSFER failed at step 4 of 52";
  full.operation = "FILE TRANSFER";
  full.step = 4;
  full.steps = 52;
  full.file = "/tmp/u \"1\".rzd";
  full.settings = {{"module", "6150"}, {"TC", "0"}, {"ADC", "B"}};
  full.text = "line 1\nline 2\n";

  UnitResult bare;
  bare.command = "identify";
  bare.port = "COM1";

  for (const UnitResult& sent : {full, bare}) {
    const std::string json = ResultJson(sent);
    EXPECT_EQ(json.find('\n'), std::string::npos) << json;  // one line on the pipe
    const std::optional<UnitResult> back = ResultFromJson(json);
    ASSERT_TRUE(back) << json;
    EXPECT_EQ(back->command, sent.command);
    EXPECT_EQ(back->port, sent.port);
    EXPECT_EQ(back->status, sent.status);
    EXPECT_EQ(back->record.has_value(), sent.record.has_value());
    if (sent.record) {
      EXPECT_EQ(back->record->model, "6150-A01");
      EXPECT_EQ(back->record->serialNumber, "124001");
      EXPECT_EQ(back->record->softwareVersion, "205");
    }
    EXPECT_EQ(back->messages, sent.messages);
    EXPECT_EQ(back->reasons, sent.reasons);
    EXPECT_EQ(back->error, sent.error);
    EXPECT_EQ(back->step, sent.step);
    EXPECT_EQ(back->steps, sent.steps);
    EXPECT_EQ(back->file, sent.file);
    EXPECT_EQ(back->text, sent.text);
    EXPECT_EQ(back->settings, sent.settings);  // in the order a file gives them
    EXPECT_EQ(ResultTable({*back}), ResultTable({sent}));
  }
}

// An answer may hold any byte; the JSON stays valid and the rest arrives.
TEST(UnitResult, BytesThatAreNotUtf8DoNotLoseTheResult) {
  UnitResult sent;
  sent.command = "send";
  sent.port = "COM1";
  sent.text = std::string("60\xff\xfe") + "00";
  const std::optional<UnitResult> back = ResultFromJson(ResultJson(sent));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->status, 0);
  EXPECT_EQ(back->text.substr(0, 2), "60");
  EXPECT_FALSE(ResultFromJson("result {not json"));
  EXPECT_FALSE(ResultFromJson("{\"port\": \"x\"}"));  // no status: no result
}

}  // namespace
}  // namespace norvane::app
