// One operation, two callers: `norvane write FILE` puts on the line exactly
// the frames TRANSFER > DOWNLOAD sends for the same file, for a file of each
// model line; `norvane coef FILE` runs the configuration window's download
// inside its own identification and end of programming.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/command_platform.h"
#include "app/exit_status.h"
#include "app/unit_commands.h"
#include "sim/pty_conditioner.h"
#include "tests/support/programmed_unit.h"
#include "tests/tools/production_bench.h"
#include "tools/file_transfer_window.h"

namespace norvane::app {
namespace {

using tools::testing::FixturePath;
using tools::testing::ModelFixturePath;
using tools::testing::ProductionBench;

struct FileOnUnit {
  const char* name;
  const char* unit;
  std::string file;
  std::string coefficientFile;  // for a 6150/6350 .rzd
};

void PrintTo(const FileOnUnit& c, std::ostream* out) {
  *out << c.name;
}

// What `norvane` with `words` sent to a fresh unit of `model`, and its result.
struct CommandRun {
  UnitResult result;
  std::vector<std::string> frames;
};

CommandRun RunOnFreshUnit(const std::string& model, const std::vector<std::string>& words) {
  sim::PtyConditioner unit(norvane::testing::ModelConfig(model));
  EXPECT_EQ(unit.Start(), 0);
  std::vector<std::string> line{"norvane"};
  line.insert(line.end(), words.begin(), words.end());
  line.insert(line.end(), {"--port", unit.DevicePath(), "--no-audit"});
  ProgramOptions options;
  std::string error;
  EXPECT_TRUE(ParseProgramOptions(line, options, error)) << error;
  CommandPlatform platform;
  CommandRun run{RunUnitCommand(options, unit.DevicePath(), platform), {}};
  run.frames = unit.Transcript().ReceivedFrames();
  unit.Stop();
  return run;
}

class WriteOfEachLine : public ::testing::TestWithParam<FileOnUnit> {};

TEST_P(WriteOfEachLine, SendsTheFramesOfTheTransferWindow) {
  const FileOnUnit& c = GetParam();
  ProductionBench b(c.unit);
  tools::FileTransferWindow window(b.link, b.run);
  std::string script = "click 1157\nfile " + c.file + "\n";
  if (!c.coefficientFile.empty()) script += "click 1159\nfile " + c.coefficientFile + "\n";
  b.Run(window, script + "click 1158\n");
  ASSERT_TRUE(b.run.SettingsWritten);

  std::vector<std::string> words{"write", c.file};
  if (!c.coefficientFile.empty()) words.insert(words.end(), {"--coef", c.coefficientFile});
  const CommandRun run = RunOnFreshUnit(c.unit, words);
  EXPECT_EQ(run.result.status, kExitDone) << run.result.error;
  EXPECT_EQ(run.frames, b.Frames());
  EXPECT_EQ(run.result.steps, static_cast<int>(b.Frames().size()));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, WriteOfEachLine,
    ::testing::Values(
        FileOnUnit{"Rz6121", "6121", ModelFixturePath("rz6121_line3.rzd"), ""},
        FileOnUnit{"Rz6122", "6122", FixturePath("rz6122_bath.rzd"), ""},
        FileOnUnit{"Rz6323On6123", "6123", FixturePath("rz6323_bridge.rzd"), ""},
        FileOnUnit{"Rz6124", "6124", FixturePath("rz6124_loop.rzd"), ""},
        FileOnUnit{"Rz6150SetValueFile", "6150", ModelFixturePath("rz6150_flow.rzf"), ""},
        FileOnUnit{"Rz6350WithCoefficientFile", "6350", FixturePath("rz6350_level.rzd"),
                   std::string(NORVANE_EXAMPLES) + "/user_table.coef"}),
    [](const ::testing::TestParamInfo<FileOnUnit>& info) { return info.param.name; });

// coef: "91", "61", then the download the configuration window's DOWNLOAD
// sends after START, then "99".
TEST(CoefCommand, SendsTheDownloadBetweenTheIdentificationAndTheEnd) {
  struct Case {
    const char* unit;
    std::string file;
    std::size_t downloadFrames;
    const char* firstCode;
  };
  const Case cases[] = {
      {"6150", std::string(NORVANE_EXAMPLES) + "/user_table.coef", 42, "200000"},
      {"6123", std::string(NORVANE_EXAMPLES) + "/conversion_6323.coef", 61, "200000"},
  };
  for (const Case& c : cases) {
    const CommandRun run = RunOnFreshUnit(c.unit, {"coef", c.file});
    EXPECT_EQ(run.result.status, kExitDone) << c.unit << ": " << run.result.error;
    ASSERT_EQ(run.frames.size(), 2 + c.downloadFrames + 1) << c.unit;
    EXPECT_EQ(run.frames[0].substr(0, 2), "91");
    EXPECT_EQ(run.frames[1].substr(0, 2), "61");
    EXPECT_EQ(run.frames[2].substr(0, 6), c.firstCode);
    EXPECT_EQ(run.frames.back().substr(0, 2), "99");
    EXPECT_EQ(run.result.steps, static_cast<int>(c.downloadFrames));
  }
}

}  // namespace
}  // namespace norvane::app
