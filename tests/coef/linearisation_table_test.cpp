// The user linearisation table on the line, against a simulated 6150: the
// 42 "20" frames in coefficient order, the stop at the first failed write,
// and the table in the answer to "63".

#include "coef/linearisation_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link/commands.h"
#include "link/crc16.h"
#include "link/device_link.h"
#include "link/result_codes.h"
#include "sim/faults.h"
#include "sim/pty_conditioner.h"
#include "tests/support/frames.h"
#include "tests/support/programmed_unit.h"
#include "ui/headless/headless_platform.h"

namespace norvane {
namespace {

using norvane::testing::FrameOf;

LinearisationTable SampleTable() {
  LinearisationTable table;
  char text[16];
  for (std::size_t k = 0; k < table.size(); ++k) {
    std::snprintf(text, sizeof text, "%+.3f", (k % 2 == 0 ? 0.05 : 0.04) * static_cast<double>(k));
    table[k] = text;
  }
  return table;
}

// A 6150 in programming mode on its own pseudo-terminal.
class Line6150 : public norvane::testing::ProgrammedUnitTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Connect("6150"));
    factory = StoredTable();
  }

  LinearisationTable StoredTable() {
    return device->WithConditioner([](sim::Conditioner& unit) {
      LinearisationTable table;
      for (std::size_t k = 0; k < table.size(); ++k) {
        table[k] = unit.Table().Value(static_cast<int>(k));
      }
      return table;
    });
  }

  // The table as its own operation of 42 steps; the transcript's last line
  // then tells how the operation ended.
  int Send(const LinearisationTable& table) {
    ui::OperationProgress progress(platform, kLinearisationTableOperation,
                                   kLinearisationTableSteps);
    return SendLinearisationTable(link, table, progress);
  }
  std::string LastTranscriptLine() const { return platform.Transcript().back(); }

  LinearisationTable factory;
};

TEST_F(Line6150, WritesTheFortyTwoValuesInCoefficientOrder) {
  const LinearisationTable table = SampleTable();
  EXPECT_EQ(Send(table), kResultOk);
  EXPECT_EQ(LastTranscriptLine(), "progress end: USER LINEARISATION TABLE, completed 42 of 42");

  EXPECT_EQ(device->Transcript().ReceivedFrames(),
            norvane::testing::LinearisationFrames(table, 42));
  EXPECT_EQ(StoredTable(), table);
  EXPECT_TRUE(platform.Messages().empty());
}

// The first write that fails ends the run with its result; the values before
// it stay in the conditioner and nothing after it is sent.
TEST_F(Line6150, StopsAtTheFirstFailedWrite) {
  const struct {
    const char* what;
    std::size_t failing;
    std::vector<const char*> faults;
    std::function<void(LinearisationTable&)> change;
    int result;
    int tries;  // frames of the failing value on the line
    const char* message;
  } cases[] = {
      {"refused by the unit at every try",
       2,
       {"status=03:20:3", "status=03:20:4", "status=03:20:5"},
       [](LinearisationTable&) {},
       kResultRefused,
       3,
       "IRREGULAR RESPONSE RECEIVED"},
      {"empty value, sent as the bare code",
       10,
       {},
       [](LinearisationTable& table) { table[10].clear(); },
       kResultRefused,
       3,
       "IRREGULAR RESPONSE RECEIVED"},
      {"value too long for a frame",
       41,
       {},
       [](LinearisationTable& table) { table[41] = std::string(30, '1'); },
       kResultCommandTooLong,
       0,
       "INADEQUATE RECEIVING DATA SIZE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    device->Transcript().Clear();
    device->ClearFaults();
    device->WithConditioner([&](sim::Conditioner& unit) {
      for (std::size_t k = 0; k < factory.size(); ++k) {
        unit.Table().SetValue(static_cast<int>(k), factory[k]);
      }
    });
    for (const char* fault : c.faults) norvane::testing::AddFault(*device, fault);
    LinearisationTable table = SampleTable();
    c.change(table);
    platform.Queue("answer ok");

    EXPECT_EQ(Send(table), c.result);
    EXPECT_EQ(LastTranscriptLine(), "progress end: USER LINEARISATION TABLE, failed at step " +
                                        std::to_string(c.failing + 1) + " of 42");
    std::vector<std::string> frames = norvane::testing::LinearisationFrames(table, c.failing + 1);
    frames.pop_back();
    frames.insert(frames.end(), c.tries,
                  norvane::testing::LinearisationFrames(table, c.failing + 1).back());
    EXPECT_EQ(device->Transcript().ReceivedFrames(), frames);
    EXPECT_EQ(platform.Messages().back(), c.message);
    LinearisationTable expected = factory;
    std::copy_n(table.begin(), c.failing, expected.begin());
    EXPECT_EQ(StoredTable(), expected);
  }
}

TEST(LinearisationTableFromAnswer, TakesSixCharactersPerValueAfterEchoAndStatus) {
  std::string answer = "6300";
  LinearisationTable expected = SampleTable();
  for (const std::string& value : expected) answer += value;
  ASSERT_EQ(answer.size(), 256u);
  EXPECT_EQ(LinearisationTableFromAnswer(answer), expected);
  // A longer answer is read the same way; a shorter one holds no table.
  EXPECT_EQ(LinearisationTableFromAnswer(answer + "XY"), expected);
  EXPECT_EQ(LinearisationTableFromAnswer(answer.substr(0, 255)), std::nullopt);
  EXPECT_EQ(LinearisationTableFromAnswer("6300"), std::nullopt);
}

}  // namespace
}  // namespace norvane
