// The command line of the command-line mode: what each command takes, and
// the mistakes a line engineer's script makes, refused before any port opens.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program_options.h"
#include "app/unit_commands.h"

namespace norvane::app {
namespace {

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words{"norvane"};
  std::string word;
  for (char c : line + " ") {
    if (c != ' ') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

TEST(CommandOptions, CommandsAndTheirValues) {
  ProgramOptions o;
  std::string error;
  ASSERT_TRUE(ParseProgramOptions(
      Words("write unit.rzd --coef t.coef --trim --port COM1 --port /dev/ttyUSB0 --json "
            "--audit a.csv"),
      o, error))
      << error;
  EXPECT_EQ(o.mode, ProgramMode::kCommand);
  EXPECT_EQ(o.command.command, Command::kWrite);
  EXPECT_EQ(o.command.file, "unit.rzd");
  EXPECT_EQ(o.command.coefficientFile, "t.coef");
  EXPECT_TRUE(o.command.userTrim);
  EXPECT_EQ(o.command.ports, (std::vector<std::string>{"COM1", "/dev/ttyUSB0"}));
  EXPECT_TRUE(o.command.json);
  EXPECT_EQ(o.auditFile, "a.csv");
  EXPECT_TRUE(o.audit);

  ASSERT_TRUE(ParseProgramOptions(Words("coef t.coef --simulate 6150 --no-audit"), o, error));
  EXPECT_EQ(o.command.command, Command::kCoef);
  EXPECT_EQ(o.simulateModel, "6150");
  EXPECT_FALSE(o.audit);

  ASSERT_TRUE(ParseProgramOptions(Words("--no-audit --simulate 6121"), o, error));
  EXPECT_EQ(o.mode, ProgramMode::kDesktop);
  EXPECT_FALSE(o.audit);

  ASSERT_TRUE(ParseProgramOptions(Words("read -o u_{serial}.rzd --port A --port B"), o, error));
  EXPECT_EQ(o.command.outputFile, "u_{serial}.rzd");

  ASSERT_TRUE(ParseProgramOptions(Words("send 0102 --port COM2 --trace"), o, error));
  EXPECT_EQ(o.command.text, "0102");
  EXPECT_TRUE(o.command.trace);

  ASSERT_TRUE(ParseProgramOptions(Words("write --help"), o, error));
  EXPECT_EQ(o.mode, ProgramMode::kHelp);
  EXPECT_NE(o.helpText.find("Usage: norvane write"), std::string::npos) << o.helpText;
  EXPECT_NE(o.helpText.find("--trim"), std::string::npos);
  EXPECT_NE(o.helpText.find("5 a file cannot be read"), std::string::npos);
}

TEST(CommandOptions, MistakesAreRefusedWithTheirReason) {
  struct Case {
    std::string line;
    std::string said;
  };
  const Case cases[] = {
      {"identify", "which port?"},
      {"identify --port COM1 --simulate 6121", "not both"},
      {"report --port COM1 --port COM2", "one --port only"},
      {"write a.rzd --port COM1 --port COM1", "COM1 is given twice"},
      {"read -o same.rzd --port A --port B", "{serial} or {port}"},
      {"write --port COM1", "FILE is required"},
      {"write a.rzd --port", "--port needs a value"},
      {"write a.rzd --port COM1 --bogus", "--bogus"},
      {"write a.rzd b.rzd --port COM1", "b.rzd"},
      {"identify --port COM1 --audit a.csv", "--audit"},
      {"identify --simulate 6199", "no simulated conditioner of model \"6199\""},
      {"--script s.txt identify --port COM1", "not for a command"},
      {"--bogus", "unknown option --bogus"},
      {"write a.rzd --port COM1 --audit a.csv --no-audit", "not both"},
      {"--audit= --simulate 6121", "--audit needs a file name"},
      {"write a.rzd --port COM1 --audit=", "--audit needs a file name"},
  };
  for (const Case& c : cases) {
    ProgramOptions o;
    std::string error;
    EXPECT_FALSE(ParseProgramOptions(Words(c.line), o, error)) << c.line;
    EXPECT_NE(error.find(c.said), std::string::npos) << c.line << ": " << error;
  }
}

// A worker runs the same command on its one port and reports on a descriptor.
TEST(CommandOptions, WorkerArgumentsParseBackToTheSameCommandOnOnePort) {
  ProgramOptions o;
  std::string error;
  ASSERT_TRUE(ParseProgramOptions(
      Words("write u.rzd --trim --coef t.coef --port A --port B --json --trace --audit a.csv"), o,
      error));
  std::vector<std::string> words{"norvane"};
  for (const std::string& word : WorkerArguments(o, "B", 3)) words.push_back(word);
  ProgramOptions worker;
  ASSERT_TRUE(ParseProgramOptions(words, worker, error)) << error;
  EXPECT_EQ(worker.command.command, Command::kWrite);
  EXPECT_EQ(worker.command.file, "u.rzd");
  EXPECT_TRUE(worker.command.userTrim);
  EXPECT_EQ(worker.command.coefficientFile, "t.coef");
  EXPECT_EQ(worker.command.ports, std::vector<std::string>{"B"});
  EXPECT_TRUE(worker.command.json);
  EXPECT_TRUE(worker.command.trace);
  EXPECT_EQ(worker.auditFile, "a.csv");
  EXPECT_EQ(worker.command.reportDescriptor, 3);

  // A file whose name begins with "-" stays a file for the worker.
  ASSERT_TRUE(ParseProgramOptions(
      {"norvane", "write", "--port", "A", "--port", "B", "--audit", "-a.csv", "--", "-x.rzd"}, o,
      error))
      << error;
  words = {"norvane"};
  for (const std::string& word : WorkerArguments(o, "A", 3)) words.push_back(word);
  ASSERT_TRUE(ParseProgramOptions(words, worker, error)) << error;
  EXPECT_EQ(worker.command.file, "-x.rzd");
  EXPECT_EQ(worker.auditFile, "-a.csv");

  ASSERT_TRUE(ParseProgramOptions(Words("read -o x_{port}.rzd --port A --port B"), o, error));
  words = {"norvane"};
  for (const std::string& word : WorkerArguments(o, "A", 3)) words.push_back(word);
  ASSERT_TRUE(ParseProgramOptions(words, worker, error)) << error;
  EXPECT_EQ(worker.command.outputFile, "x_{port}.rzd");
}

// read -o with {serial} or {port}: a unit's serial number never names a
// file in another folder, and a name that needs one fails without it.
TEST(CommandOptions, OutputFileNamesAreMadeSafe) {
  struct Case {
    std::string pattern;
    std::string port;
    std::string serial;
    std::string file;
  };
  const Case cases[] = {
      {"u_{serial}.rzd", "/dev/ttyUSB0", "124001", "u_124001.rzd"},
      {"out/{port}-{serial}.rzf", "/dev/serial/by-id/usb-FTDI_A5-if00", "12 4",
       "out/usb-FTDI_A5-if00-12_4.rzf"},
      {"out/{serial}.rzd", "COM1", "/../ab", "out/_.._ab.rzd"},
      {"{serial}.rzd", "COM1", "..", "__.rzd"},
      {"u_{serial}.rzd", "COM1", "", ""},
      {"u_{port}.rzd", "COM1", "", "u_COM1.rzd"},
      {"plain.rzd", "COM1", "", "plain.rzd"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OutputFileFor(c.pattern, c.port, c.serial), c.file) << c.pattern << " " << c.serial;
  }
}

}  // namespace
}  // namespace norvane::app
