// The status line of the configuration windows: the unit START read and its
// port from the moment the window opens, then how each operation of the
// window ended (written, refused at which step and why, cancelled), with the
// time. Against the simulated conditioner, its faults included.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/model/config_window_fixture.h"
#include "tests/model/file_test_support.h"

namespace norvane::model::testing {
namespace {

using testing_files::FixturePath;
using testing_files::TempFolder;
using testing_files::WriteBytes;

// The line as the window shows it at this point of the queue.
void ReadStatus(Bench& b, std::string& status) {
  b.Inspect([&status](ui::HeadlessDialog& d) { status = d.StatusLine(); });
}

// "<unit and port>  —  <result> 14:03:12": the time is whatever the clock said.
::testing::AssertionResult EndsWith(const std::string& status, const std::string& result) {
  static const std::regex time(" [0-2][0-9]:[0-5][0-9]:[0-6][0-9]$");
  const std::string tail = "  \u2014  " + result;
  const size_t at = status.rfind(tail);
  if (at == std::string::npos || !std::regex_match(status.substr(at + tail.size()), time) ||
      status.size() != at + tail.size() + 9) {
    return ::testing::AssertionFailure()
           << "status \"" << status << "\" does not end in \"" << tail << " HH:MM:SS\"";
  }
  return ::testing::AssertionSuccess();
}

TEST(ConfigStatus, WindowOpensWithTheUnitStartReadAndItsPort) {
  Bench b;
  b.Connect("6121");
  std::string status;
  ReadStatus(b, status);
  b.RunWindow();
  const std::string unit = "6121-A01  serial " + b.Field(sim::RecordField::kSerialNumber) +
                           "  hw 110  sw 205  on " + b.device->DevicePath();
  EXPECT_EQ(status.rfind(unit, 0), 0u) << status;
  EXPECT_TRUE(EndsWith(status, "settings read"));
}

TEST(ConfigStatus, EveryLineShowsItsModelAndSuffix) {
  for (const char* model : {"6150", "6121", "6122", "6123", "6124"}) {
    SCOPED_TRACE(model);
    Bench b;
    b.Connect(model);
    std::string status;
    ReadStatus(b, status);
    b.RunWindow();
    EXPECT_EQ(status.rfind(std::string(model) + "-A01  serial ", 0), 0u) << status;
  }
}

// One operation of the 6121 window and the result the line shows after it.
struct Operation {
  const char* name;
  std::string fault;   // the simulated conditioner's fault, "" for none
  std::string script;  // the user's actions and the answers to the boxes
  std::string result;  // "" : the line still says how the window opened
};

class ConfigStatusAfter : public ::testing::TestWithParam<Operation> {};

TEST_P(ConfigStatusAfter, AnOperationOfTheWindow) {
  const Operation& c = GetParam();
  Bench b;
  b.Connect("6121");
  if (!c.fault.empty()) b.AddFault(c.fault);
  b.Queue(c.script);
  std::string status;
  ReadStatus(b, status);
  b.RunWindow();
  EXPECT_TRUE(EndsWith(status, c.result.empty() ? "settings read" : c.result));
  EXPECT_EQ(status.rfind("6121-A01  serial ", 0), 0u) << status;
}

// The 6121 writes nine steps: "01" "02" "13" "03" "04" "05" "07" "08" "61".
INSTANTIATE_TEST_SUITE_P(
    Operations, ConfigStatusAfter,
    ::testing::Values(
        Operation{"config", "", "click 1134", "CONFIG written and read back"},
        Operation{"config_refused_at_range", "status=03:02", "click 1134\nanswer ok\nanswer ok",
                  "CONFIG failed at step 2 of 9: ERR(cmdRange)"},
        Operation{"config_refused_at_pause_time", "status=03:08",
                  "click 1134\nanswer ok\nanswer ok",
                  "CONFIG failed at step 8 of 9: ERR(cmdPauseoutTime)"},
        // The read-back has no text of its own: the exchange's message says it.
        Operation{"config_not_read_back", "status=03:61", "click 1134\nanswer ok",
                  "CONFIG failed at step 9 of 9: IRREGULAR RESPONSE RECEIVED"},
        Operation{"config_line_pulled", "hang-up:03:1", "click 1134\nanswer ok\nanswer ok",
                  "CONFIG failed at step 4 of 9: ERR(cmdT_0)"},
        Operation{"return_to_default", "", "menu 32773\nanswer ok", "RETURN TO DEFAULT done"},
        Operation{"return_to_default_refused", "status=03:29", "menu 32773\nanswer ok\nanswer ok",
                  "RETURN TO DEFAULT failed at step 1 of 2: IRREGULAR RESPONSE RECEIVED"},
        Operation{"return_to_default_declined", "", "menu 32773\nanswer cancel", ""},
        Operation{"zero_trim", "", "click 1139", "USER ZERO 1 sent"},
        Operation{"span_trim_refused", "status=03:11", "click 1142\nanswer ok\nanswer ok",
                  "USER SPAN -1 failed: ERR(span)"}),
    [](const ::testing::TestParamInfo<Operation>& info) { return std::string(info.param.name); });

// A unit without a sensor choice: CONFIG stops at "No Select" before it sends.
TEST(ConfigStatus, PressThatSendsNothingKeepsTheLine) {
  Bench b;
  b.Connect("6121");
  b.Inspect([](ui::HeadlessDialog& d) { d.CheckRadio(1000, 1015, 0); });
  b.Queue("click 1134\nanswer ok");
  std::string status;
  ReadStatus(b, status);
  b.RunWindow();
  EXPECT_TRUE(b.Frames().empty());
  EXPECT_TRUE(EndsWith(status, "settings read"));
}

// The writes of the files: DOWNLOAD of a coefficient file and, in the 6150
// window, FILE > OPEN of a set value & coefficient file.
TEST(ConfigStatus, DownloadsAndOpenSayHowTheFileWentIn) {
  TempFolder folder;
  const std::string table = folder.Path("table.coef");
  std::string lines;
  for (int n = 0; n < 42; ++n) lines += "0.1000\r\n";
  WriteBytes(table, lines);
  const std::string otherModel = folder.Path("other.coef");
  WriteBytes(otherModel, "[MAGIC]\r\nnum=6124\r\n");
  const std::string openRzf = "menu 32771\nfile " + FixturePath("rz6150_flow.rzf") + "\n";
  const struct {
    const char* what;
    const char* model;
    std::string script;
    std::string result;
  } cases[] = {
      {"download", "6150", "click 1146\nfile " + table, "DOWNLOAD table.coef done"},
      {"download cancelled", "6150", "click 1146\nfile " + table + "\ncancel-at 5\nanswer ok",
       "DOWNLOAD table.coef cancelled at step 5 of 42"},
      {"download of another model's file", "6123", "click 1146\nfile " + otherModel + "\nanswer ok",
       "DOWNLOAD other.coef refused: INCORRECT CONDITIONER TYPE NO."},
      {"open", "6150", openRzf, "FILE > OPEN table written"},
      {"open cancelled", "6150", openRzf + "cancel-at 3\nanswer ok",
       "FILE > OPEN table cancelled at step 3 of 42"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bench b;
    b.Connect(c.model);
    b.Queue(c.script);
    std::string status;
    ReadStatus(b, status);
    b.RunWindow();
    EXPECT_TRUE(EndsWith(status, c.result));
  }
}

}  // namespace
}  // namespace norvane::model::testing
