// Several ports at once: one worker per port, each a whole write of its own;
// the results in the order of the ports, the worst status, one audit row per
// unit, rows never mixed.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/exit_status.h"
#include "sim/pty_conditioner.h"
#include "tests/cli/program_runner.h"
#include "tests/support/files.h"
#include "tests/support/programmed_unit.h"

namespace norvane::app {
namespace {

using testing::ProgramResult;
using testing::ProgramRunner;

const std::string kFlow = std::string(NORVANE_MODEL_FIXTURES) + "/rz6150_flow.rzf";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Line {
  std::vector<std::unique_ptr<sim::PtyConditioner>> units;
  std::vector<std::string> arguments;
};

// Four 6150s with serial numbers 000001..000004; the third refuses "02".
Line FourUnitsOneRefusing(const std::vector<std::string>& command) {
  Line line;
  line.arguments = command;
  for (int n = 1; n <= 4; ++n) {
    sim::ConditionerConfig config = norvane::testing::ModelConfig("6150");
    config.serialNumber = "00000" + std::to_string(n);
    auto unit = std::make_unique<sim::PtyConditioner>(config);
    if (n == 3) norvane::testing::AddFault(*unit, "status=03:02");
    EXPECT_EQ(unit->Start(), 0);
    line.arguments.insert(line.arguments.end(), {"--port", unit->DevicePath()});
    line.units.push_back(std::move(unit));
  }
  return line;
}

TEST(SeveralPorts, EachUnitItsOwnWorkerTheWorstStatusAndOneAuditRowEach) {
  ProgramRunner runner;
  const std::string audit = runner.Path("audit.csv");
  Line line = FourUnitsOneRefusing({"write", kFlow, "--audit", audit});
  const ProgramResult ran = runner.Run(line.arguments);

  EXPECT_EQ(ran.status, kExitUnitFailed) << ran.out << ran.err;
  const std::vector<std::string> table = Lines(ran.out);
  ASSERT_EQ(table.size(), 5u) << ran.out;
  for (int n = 1; n <= 4; ++n) {
    const std::string& row = table[static_cast<std::size_t>(n)];
    EXPECT_EQ(row.rfind(line.units[static_cast<std::size_t>(n - 1)]->DevicePath(), 0), 0u) << row;
    if (n == 3) {
      EXPECT_NE(row.find("failed (1): FILE TRANSFER failed at step 4 of 52"), std::string::npos)
          << row;
    } else {
      EXPECT_NE(row.find("6150-A01 serial 00000" + std::to_string(n)), std::string::npos) << row;
      EXPECT_NE(row.find("ok (0)"), std::string::npos) << row;
    }
  }
  EXPECT_NE(ran.err.find(line.units[2]->DevicePath() + ": ERR(cmdRange)"), std::string::npos)
      << ran.err;
  // The reason beside the exchange's message came through the worker.
  EXPECT_NE(
      ran.err.find(line.units[2]->DevicePath() + ": IRREGULAR RESPONSE RECEIVED (command 02 (\"02"),
      std::string::npos)
      << ran.err;
  EXPECT_NE(ran.err.find("3 tries: the conditioner refused it with status 03: value out of range"),
            std::string::npos)
      << ran.err;

  // Each unit got the whole transfer, or stopped at the refusal and ended.
  for (std::size_t i = 0; i < 4; ++i) {
    const std::vector<std::string> frames = line.units[i]->Transcript().ReceivedFrames();
    // The refused "02" has its three tries.
    EXPECT_EQ(frames.size(), i == 2 ? 7u : 52u) << i;
    EXPECT_EQ(frames.back().substr(0, 2), "99") << i;
  }

  const std::vector<std::string> rows = Lines(norvane::testing::ReadBytes(audit));
  ASSERT_EQ(rows.size(), 5u);
  int ok = 0;
  int failed = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    ok += rows[i].find(",ok,") != std::string::npos ? 1 : 0;
    failed += rows[i].find(",failed,4 of 52") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(ok, 3);
  EXPECT_EQ(failed, 1);
}

TEST(SeveralPorts, JsonGivesOneObjectPerUnitInTheOrderOfThePorts) {
  ProgramRunner runner;
  Line line = FourUnitsOneRefusing({"identify", "--json"});
  const ProgramResult ran = runner.Run(line.arguments);
  EXPECT_EQ(ran.status, kExitDone) << ran.err;  // identify sends no "02"
  const std::vector<std::string> objects = Lines(ran.out);
  ASSERT_EQ(objects.size(), 4u) << ran.out;
  for (std::size_t i = 0; i < 4; ++i) {
    const nlohmann::json unit = nlohmann::json::parse(objects[i]);
    EXPECT_EQ(unit["port"], line.units[i]->DevicePath());
    EXPECT_EQ(unit["serial"], "00000" + std::to_string(i + 1));
    EXPECT_EQ(unit["command"], "identify");
  }
}

// Units whose table writes are slowed down, so that a test can stop a
// several-port write in the middle of the tables.
Line SlowTableUnits(int count, const std::vector<std::string>& command) {
  Line line;
  line.arguments = command;
  for (int n = 1; n <= count; ++n) {
    auto unit = std::make_unique<sim::PtyConditioner>(norvane::testing::ModelConfig("6150"));
    norvane::testing::AddFault(*unit, "delay=40:20");
    EXPECT_EQ(unit->Start(), 0);
    line.arguments.insert(line.arguments.end(), {"--port", unit->DevicePath()});
    line.units.push_back(std::move(unit));
  }
  return line;
}

bool EveryTableBegun(Line& line) {
  for (const auto& unit : line.units) {
    bool begun = false;
    for (const std::string& frame : unit->Transcript().ReceivedFrames()) {
      begun = begun || frame.rfind("20", 0) == 0;
    }
    if (!begun) return false;
  }
  return true;
}

template <typename Condition>
bool WaitFor(Condition condition) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

std::string LastCode(sim::PtyConditioner& unit) {
  const std::vector<std::string> frames = unit.Transcript().ReceivedFrames();
  return frames.empty() ? std::string() : frames.back().substr(0, 2);
}

// Stopping the parent alone (a signal to its process, not from a terminal)
// still stops every unit between two exchanges and ends its programming.
TEST(SeveralPorts, InterruptOfTheParentStopsEveryUnitCleanly) {
  ProgramRunner runner;
  const std::string audit = runner.Path("audit.csv");
  Line line = SlowTableUnits(2, {"write", kFlow, "--audit", audit});
  const pid_t pid = runner.Start(line.arguments);
  ASSERT_TRUE(WaitFor([&] { return EveryTableBegun(line); }));
  ::kill(pid, SIGINT);
  const ProgramResult ran = runner.Wait(pid);
  EXPECT_EQ(ran.status, kExitInterrupted) << ran.out << ran.err;
  for (const auto& unit : line.units) EXPECT_EQ(LastCode(*unit), "99");
  const std::vector<std::string> table = Lines(ran.out);
  ASSERT_EQ(table.size(), 3u) << ran.out;
  EXPECT_NE(table[1].find("cancelled (130)"), std::string::npos) << table[1];
  EXPECT_NE(table[2].find("cancelled (130)"), std::string::npos) << table[2];
  const std::vector<std::string> rows = Lines(norvane::testing::ReadBytes(audit));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_NE(rows[1].find(",cancelled,"), std::string::npos) << rows[1];
  EXPECT_NE(rows[2].find(",cancelled,"), std::string::npos) << rows[2];
}

// A parent killed outright (SIGKILL, a closed session) leaves workers that
// stop between exchanges on their own: every unit gets "99", every write
// its audit row.
TEST(SeveralPorts, WorkersOfAKilledParentEndProgrammingAndRecordTheWrite) {
  ProgramRunner runner;
  const std::string audit = runner.Path("audit.csv");
  Line line = SlowTableUnits(2, {"write", kFlow, "--audit", audit});
  const pid_t pid = runner.Start(line.arguments);
  ASSERT_TRUE(WaitFor([&] { return EveryTableBegun(line); }));
  ::kill(pid, SIGKILL);
  runner.Wait(pid);
  EXPECT_TRUE(WaitFor([&] { return Lines(norvane::testing::ReadBytes(audit)).size() == 3; }))
      << norvane::testing::ReadBytes(audit);
  for (const auto& unit : line.units) {
    EXPECT_TRUE(WaitFor([&] { return LastCode(*unit) == "99"; }));
    // Stopped in the table, not run to its end.
    EXPECT_LT(unit->Transcript().ReceivedFrames().size(), 52u);
  }
}

// Two units with the same serial number read into one file: neither counts
// as read.
TEST(SeveralPorts, TwoUnitsReadIntoOneFileFail) {
  ProgramRunner runner;
  Line line = SlowTableUnits(2, {"read", "-o", runner.Path("u_{serial}.rzd")});
  const ProgramResult ran = runner.Run(line.arguments);
  EXPECT_EQ(ran.status, kExitFileProblem) << ran.out << ran.err;
  EXPECT_NE(ran.out.find("were both read into " + runner.Path("u_124001.rzd")), std::string::npos)
      << ran.out;
}

}  // namespace
}  // namespace norvane::app
