// Each command through the norvane program against simulated conditioners:
// what it prints and the exit status a script sees, for the main paths and
// for every failure status; --json read back; the audit file; a port held by
// another program; Ctrl-C during a write.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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

const std::string kModelFixtures = NORVANE_MODEL_FIXTURES;
const std::string kExamples = NORVANE_EXAMPLES;
const std::string kLine3 = kModelFixtures + "/rz6121_line3.rzd";
const std::string kFlow = kModelFixtures + "/rz6150_flow.rzf";
const std::string kToolsFixtures = NORVANE_TOOLS_FIXTURES;

std::vector<std::string> Codes(const std::vector<std::string>& frames) {
  std::vector<std::string> codes;
  for (const std::string& frame : frames) codes.push_back(frame.substr(0, 2));
  return codes;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A unit of the test's own, for runs that name its port.
std::unique_ptr<sim::PtyConditioner> StartUnit(const std::string& model,
                                               const std::string& fault = "") {
  auto unit = std::make_unique<sim::PtyConditioner>(norvane::testing::ModelConfig(model));
  if (!fault.empty()) norvane::testing::AddFault(*unit, fault);
  EXPECT_EQ(unit->Start(), 0);
  return unit;
}

// "{port}" becomes the test unit's device, "{dir}" the test's folder.
std::vector<std::string> Arguments(const std::string& line, const std::string& port,
                                   const std::string& dir) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) {
    for (const auto& [key, value] :
         {std::pair<std::string, std::string>{"{port}", port}, {"{dir}", dir}}) {
      const std::size_t at = word.find(key);
      if (at != std::string::npos) word.replace(at, key.size(), value);
    }
    words.push_back(word);
  }
  return words;
}

TEST(CommandProgram, EachCommandItsOutputAndExitStatus) {
  struct Case {
    std::string line;
    std::string unit;   // a unit of the test's own ("{port}"); empty: --simulate in the line
    std::string fault;  // on that unit
    int status;
    std::string out;                 // a part of standard output
    std::string err;                 // a part of standard error
    std::vector<std::string> codes;  // what the test's unit received, when checked
  };
  const Case cases[] = {
      {"identify --simulate 6121",
       "",
       "",
       kExitDone,
       "model: 6121\nsuffix: -A01\nhardware: 110\nsoftware: 205\nserial: 124001\n",
       "",
       {}},
      {"read --simulate 6150", "", "", kExitDone, "module=6150\nTC=0\nADC=B\n", "", {}},
      {"report --simulate 6121", "", "", kExitDone, "SENSOR TYPE: K\n", "", {}},
      {"log --simulate 6123", "", "", kExitDone, "LOG01: COMMAND", "", {}},
      {"send 60 --simulate 6121", "", "", kExitDone, "60006121-A01\n", "", {}},
      {"write " + kLine3 + " --port {port}",
       "6121",
       "",
       kExitDone,
       "wrote " + kLine3 + " into 6121-A01 serial 124001",
       "",
       {"91", "60", "01", "02", "13", "03", "04", "05", "07", "08", "61", "99"}},
      {"coef " + kExamples + "/user_table.coef --simulate 6150",
       "",
       "",
       kExitDone,
       "into 6150-A01 serial 124001",
       "",
       {}},
      // 1: the unit refused; the message and the step on standard error.
      {"write " + kLine3 + " --port {port}",
       "6121",
       "status=03:02",
       kExitUnitFailed,
       "",
       "ERR(cmdRange)\nnorvane: {port}: FILE TRANSFER failed at step 4 of 12",
       {"91", "60", "01", "02", "02", "02", "99"}},  // three tries of a refused command
      {"send 01 --simulate 6121",
       "",
       "",
       kExitUnitFailed,
       "",
       "IRREGULAR RESPONSE RECEIVED (command 01, 3 tries: the conditioner refused it with status "
       "04: programming mode is off)\nnorvane: /dev/pts/",
       {}},
      {"send 01 --simulate 6121",
       "",
       "",
       kExitUnitFailed,
       "",
       ": \"01\" failed; the unit answered \"0104\"",
       {}},
      // 2: a wrong command line, before anything opens.
      {"identify", "", "", kExitCommandLine, "", "which port?", {}},
      // 3: the port does not open, with the reason.
      {"identify --port {dir}/ttyUSB7",
       "",
       "",
       kExitPortProblem,
       "",
       "FAILED IN OPENING COM PORT\nnorvane: {dir}/ttyUSB7: no such device",
       {}},
      // 4: another model line: identification and the end only.
      {"write " + kFlow + " --port {port}",
       "6121",
       "",
       kExitOtherModel,
       "",
       "INCORRECT CONDITIONER TYPE NO. (the file " + kFlow +
           " is for a 6150; the unit is a 6121-A01, of the 6121/6321 line)\n",
       {"91", "60", "99"}},
      {"coef " + kExamples + "/user_table.coef --port {port}",
       "6121",
       "",
       kExitOtherModel,
       "",
       "takes no coefficient file",
       {"91", "61", "99"}},
      // 5: a file that cannot be read or holds a code of no table: the unit
      // is never touched.
      {"write {dir}/missing.rzd --port {port}",
       "6121",
       "",
       kExitFileProblem,
       "",
       "missing.rzd: No such file or directory",
       {}},
      {"write {dir}/bad_code.rzd --port {port}",
       "6121",
       "",
       kExitFileProblem,
       "",
       "a code that is none of its table: ERR(cmdTcType)",
       {}},
      {"read -o {dir}/no/such/folder/u.rzd --simulate 6121",
       "",
       "",
       kExitFileProblem,
       "",
       "FAILED IN SAVING FILE",
       {}},
      {"write " + kLine3 + " --port {port} --audit {dir}/bad_code.rzd/audit.csv",
       "6121",
       "",
       kExitFileProblem,
       "",
       "audit file",
       {}},
      {"write " + kLine3 + " --port {port} --audit /dev/full",
       "6121",
       "",
       kExitFileProblem,
       "",
       "/dev/full is not a regular file",
       {}},
      // A table nobody looked at goes in only as 42 numbers: a set value file
      // without its table, a short coefficient text file, an empty one.
      {"write {dir}/no_table.rzf --port {port}",
       "6150",
       "",
       kExitFileProblem,
       "",
       "value 1 of the user linearisation table (\"\") is not a number",
       {}},
      {"write " + kToolsFixtures + "/rz6350_level.rzd --coef {dir}/short.coef --port {port}",
       "6350",
       "",
       kExitFileProblem,
       "",
       "value 3 of the user linearisation table",
       {}},
      {"coef {dir}/short.coef --port {port}",
       "6150",
       "",
       kExitFileProblem,
       "",
       "value 3 of the user linearisation table",
       {"91", "61", "99"}},
      // A coefficient file of the other line: identification and the end only.
      {"coef " + kExamples + "/conversion_6323.coef --port {port}",
       "6150",
       "",
       kExitOtherModel,
       "",
       "is a conversion coefficient file",
       {"91", "61", "99"}},
      {"coef " + kExamples + "/user_table.coef --port {port}",
       "6123",
       "",
       kExitOtherModel,
       "",
       "INCORRECT CONDITIONER TYPE NO.",
       {"91", "61", "99"}},
      {"ports --simulate 6121", "", "", kExitDone, "simulated 6121\n", "", {}},
  };
  ProgramRunner runner;
  const std::string flow = norvane::testing::ReadBytes(kFlow);
  norvane::testing::WriteBytes(runner.Path("no_table.rzf"), flow.substr(0, flow.find("coefx1")));
  norvane::testing::WriteBytes(runner.Path("short.coef"), "1.0\n2.0\n");
  norvane::testing::WriteBytes(runner.Path("bad_code.rzd"),
                               norvane::testing::ReadBytes(kLine3).replace(
                                   norvane::testing::ReadBytes(kLine3).find("TC="), 4, "TC=Z"));
  for (const Case& c : cases) {
    std::unique_ptr<sim::PtyConditioner> unit;
    std::string port;
    if (!c.unit.empty()) {
      unit = StartUnit(c.unit, c.fault);
      port = unit->DevicePath();
    }
    const std::string dir = runner.Path("");
    const ProgramResult ran = runner.Run(Arguments(c.line, port, dir.substr(0, dir.size() - 1)));
    EXPECT_EQ(ran.status, c.status) << c.line << "\n" << ran.out << ran.err;
    const auto expected = [&](const std::string& text) {
      std::string filled = text;
      for (const auto& [key, value] : {std::pair<std::string, std::string>{"{port}", port},
                                       {"{dir}", dir.substr(0, dir.size() - 1)}}) {
        for (std::size_t at = filled.find(key); at != std::string::npos; at = filled.find(key)) {
          filled.replace(at, key.size(), value);
        }
      }
      return filled;
    };
    EXPECT_NE(ran.out.find(expected(c.out)), std::string::npos) << c.line << "\n" << ran.out;
    EXPECT_NE(ran.err.find(expected(c.err)), std::string::npos) << c.line << "\n" << ran.err;
    if (c.status != kExitDone) {
      EXPECT_EQ(ran.out, "") << c.line;
    }
    if (unit && (!c.codes.empty() || c.status == kExitFileProblem)) {
      EXPECT_EQ(Codes(unit->Transcript().ReceivedFrames()), c.codes) << c.line;
    }
  }
}

TEST(CommandProgram, ReadIntoASetValueFileKeepsTheTable) {
  ProgramRunner runner;
  const ProgramResult ran =
      runner.Run({"read", "-o", runner.Path("u_{serial}.rzf"), "--simulate", "6150"});
  ASSERT_EQ(ran.status, kExitDone) << ran.err;
  const std::string file = norvane::testing::ReadBytes(runner.Path("u_124001.rzf"));
  EXPECT_NE(file.find("module=6150"), std::string::npos) << file;
  EXPECT_NE(file.find("coefy21="), std::string::npos) << file;
}

TEST(CommandProgram, JsonIsOneObjectPerUnit) {
  ProgramRunner runner;
  ProgramResult ran = runner.Run({"write", kFlow, "--simulate", "6150", "--json", "--no-audit"});
  ASSERT_EQ(ran.status, kExitDone) << ran.err;
  ASSERT_EQ(Lines(ran.out).size(), 1u) << ran.out;
  nlohmann::json unit = nlohmann::json::parse(ran.out);
  EXPECT_EQ(unit["command"], "write");
  EXPECT_EQ(unit["status"], 0);
  EXPECT_EQ(unit["result"], "ok");
  EXPECT_EQ(unit["model"], "6150");
  EXPECT_EQ(unit["suffix"], "-A01");
  EXPECT_EQ(unit["serial"], "124001");
  EXPECT_EQ(unit["operation"], "FILE TRANSFER");
  EXPECT_EQ(unit["steps"], 52);
  EXPECT_EQ(unit["messages"], nlohmann::json::array());

  ran = runner.Run({"write", kFlow, "--simulate", "6121", "--json", "--no-audit"});
  ASSERT_EQ(ran.status, kExitOtherModel);
  unit = nlohmann::json::parse(ran.out);
  EXPECT_EQ(unit["status"], kExitOtherModel);
  EXPECT_EQ(unit["result"], "failed");
  EXPECT_EQ(unit["messages"], nlohmann::json::array({"INCORRECT CONDITIONER TYPE NO."}));
  EXPECT_EQ(unit["reasons"], nlohmann::json::array({"the file " + kFlow +
                                                    " is for a 6150; the unit is a 6121-A01, of "
                                                    "the 6121/6321 line."}));
  EXPECT_EQ(unit["step"], 2);

  ran = runner.Run({"read", "--simulate", "6121", "--json"});
  unit = nlohmann::json::parse(ran.out);
  EXPECT_EQ(unit["settings"]["module"], "6121");
  EXPECT_EQ(unit["settings"]["T_m100"], "+0001000");
}

// Every write is recorded at the default place unless asked not to.
TEST(CommandProgram, WritesLeaveAnAuditRow) {
  ProgramRunner runner;
  const std::string audit = runner.StateFolder() + "/norvane/audit.csv";
  ASSERT_EQ(runner.Run({"write", kLine3, "--simulate", "6121", "--no-audit"}).status, kExitDone);
  EXPECT_FALSE(std::filesystem::exists(audit));
  ASSERT_EQ(runner.Run({"identify", "--simulate", "6121"}).status, kExitDone);
  EXPECT_FALSE(std::filesystem::exists(audit));

  ASSERT_EQ(runner.Run({"write", kLine3, "--simulate", "6121"}).status, kExitDone);
  ASSERT_EQ(runner.Run({"write", kFlow, "--simulate", "6121"}).status, kExitOtherModel);
  const std::vector<std::string> rows = Lines(norvane::testing::ReadBytes(audit));
  ASSERT_EQ(rows.size(), 3u) << norvane::testing::ReadBytes(audit);
  EXPECT_EQ(rows[0], "time,host,port,model,serial,operation,file,sha256,result,step");
  EXPECT_NE(rows[1].find(",6121-A01,124001,FILE TRANSFER,"), std::string::npos) << rows[1];
  EXPECT_NE(rows[1].find(",ok,"), std::string::npos) << rows[1];
  EXPECT_NE(rows[2].find(",failed,2 of 52 INCORRECT CONDITIONER TYPE NO."), std::string::npos)
      << rows[2];
}

// The library's lock keeps a second program off a port; the reason names
// the program that holds it.
TEST(CommandProgram, PortHeldByAnotherProgramIsNamed) {
  std::unique_ptr<sim::PtyConditioner> unit = StartUnit("6121");
  const int held = ::open(unit->DevicePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  ProgramRunner runner;
  const ProgramResult ran = runner.Run({"identify", "--port", unit->DevicePath()});
  ::close(held);
  EXPECT_EQ(ran.status, kExitPortProblem);
  EXPECT_NE(ran.err.find("held by process " + std::to_string(::getpid())), std::string::npos)
      << ran.err;
  EXPECT_TRUE(unit->Transcript().ReceivedFrames().empty());
}

// Ctrl-C stops a write between two exchanges and ends programming mode.
TEST(CommandProgram, InterruptStopsBetweenExchangesAndEndsProgramming) {
  std::unique_ptr<sim::PtyConditioner> unit = StartUnit("6150", "delay=100:20");
  ProgramRunner runner;
  const pid_t pid = runner.Start({"write", kFlow, "--port", unit->DevicePath(), "--no-audit"});
  const auto tableBegun = [&] {
    for (const std::string& code : Codes(unit->Transcript().ReceivedFrames())) {
      if (code == "20") return true;
    }
    return false;
  };
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!tableBegun() && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::kill(pid, SIGINT);
  const ProgramResult ran = runner.Wait(pid);
  EXPECT_EQ(ran.status, kExitInterrupted) << ran.err;
  EXPECT_NE(ran.err.find("CANCELLED AT STEP"), std::string::npos) << ran.err;
  const std::vector<std::string> codes = Codes(unit->Transcript().ReceivedFrames());
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.back(), "99");
  EXPECT_LT(std::count(codes.begin(), codes.end(), "20"), 42);
}

// Ctrl-C during a command of single exchanges: the exchange that runs ends,
// nothing more is asked, programming mode ends.
TEST(CommandProgram, InterruptDuringIdentifyEndsProgramming) {
  std::unique_ptr<sim::PtyConditioner> unit = StartUnit("6121", "delay=600:61");
  ProgramRunner runner;
  const pid_t pid = runner.Start({"identify", "--port", unit->DevicePath()});
  const auto asked = [&] {
    const std::vector<std::string> codes = Codes(unit->Transcript().ReceivedFrames());
    return std::find(codes.begin(), codes.end(), "61") != codes.end();
  };
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!asked() && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::kill(pid, SIGINT);
  const ProgramResult ran = runner.Wait(pid);
  EXPECT_EQ(ran.status, kExitInterrupted) << ran.err;
  EXPECT_EQ(ran.out, "");
  EXPECT_EQ(Codes(unit->Transcript().ReceivedFrames()),
            (std::vector<std::string>{"91", "61", "99"}));
}

}  // namespace
}  // namespace norvane::app
