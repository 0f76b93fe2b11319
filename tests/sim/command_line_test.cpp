// The options of norvane-sim.

#include "sim/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/status.h"

namespace norvane::sim::test {
namespace {

TEST(SimCommandLine, OptionsFillTheConfiguration) {
  SimOptions options;
  std::string error;
  ASSERT_EQ(ParseCommandLine({"--model",
                              "6150",
                              "--link",
                              "/tmp/cond",
                              "--pace",
                              "--fixed-output",
                              "4",
                              "--fault",
                              "no-answer:20:3",
                              "--fault",
                              "lowercase-crc:61:every",
                              "--suffix",
                              "-B02",
                              "--serial",
                              "X00001",
                              "--hardware-version",
                              "120",
                              "--software-version",
                              "301",
                              "--refuse-first-code",
                              "--long-time",
                              "200",
                              "--error",
                              "burnout"},
                             options, error),
            CommandLineResult::kRun)
      << error;
  EXPECT_EQ(options.config.modelNumber, "6150");
  EXPECT_EQ(options.linkPath, "/tmp/cond");
  EXPECT_TRUE(options.pace);
  EXPECT_EQ(options.config.fixedOutput, '4');
  ASSERT_EQ(options.faults.size(), 2u);
  EXPECT_EQ(FaultRuleText(options.faults[1]), "lowercase-crc:61:every");
  EXPECT_EQ(options.config.suffix, "-B02");
  EXPECT_EQ(options.config.serialNumber, "X00001");
  EXPECT_EQ(options.config.hardwareVersion, "120");
  EXPECT_EQ(options.config.softwareVersion, "301");
  EXPECT_TRUE(options.config.refuseFirstAccessCode);
  EXPECT_EQ(options.config.longCommandTime.count(), 200);
  ASSERT_EQ(options.errors.size(), 1u);
  EXPECT_EQ(options.errors[0], ErrorSource::kBurnout);
}

TEST(SimCommandLine, WrongArgumentsAreRefusedWithAReason) {
  const std::vector<std::vector<std::string>> cases{
      {"--model", "6125"},  {"--model"},         {"--fixed-output", "1"},
      {"--fault", "bogus"}, {"--serial", "123"}, {"--suffix", "ABCDE"},
      {"--long-time", "x"}, {"--error", "fire"}, {"--frobnicate"},
  };
  for (const auto& arguments : cases) {
    SimOptions options;
    std::string error;
    EXPECT_EQ(ParseCommandLine(arguments, options, error), CommandLineResult::kError)
        << arguments[0];
    EXPECT_FALSE(error.empty());
  }
}

TEST(SimCommandLine, HelpDocumentsEveryStatusAndFaultKind) {
  SimOptions options;
  std::string error;
  EXPECT_EQ(ParseCommandLine({"--help"}, options, error), CommandLineResult::kHelp);
  std::string usage = UsageText();
  for (const StatusCode& status : kStatusCodes) {
    EXPECT_NE(usage.find("  " + std::string(status.code) + "  " + std::string(status.meaning)),
              std::string::npos)
        << status.code;
  }
  // Effects are wrapped to fit a terminal; every word must still be there.
  std::string flowing;
  for (char c : usage) {
    if (c != ' ' && c != '\n') {
      flowing.push_back(c);
    } else if (!flowing.empty() && flowing.back() != ' ') {
      flowing.push_back(' ');
    }
  }
  for (const FaultKindInfo& kind : FaultKinds()) {
    EXPECT_NE(flowing.find(std::string(kind.name) + " " + std::string(kind.effect)),
              std::string::npos)
        << kind.name;
  }
  std::size_t start = 0;
  for (std::size_t end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LE(end - start, 79u) << usage.substr(start, end - start);
  }
  for (const char* option : {"--model", "--link", "--pace", "--fixed-output", "--fault",
                             "--refuse-first-code", "--long-time", "--suffix", "--serial",
                             "--hardware-version", "--software-version", "--error"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace norvane::sim::test
