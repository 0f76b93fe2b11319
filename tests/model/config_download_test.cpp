// DOWNLOAD of the 6150 and 6123 windows against the simulated conditioner:
// the file dialog, what crossed the line (byte for byte), the messages in
// order, and the run state PREVIOUS relies on.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/model/config_window_fixture.h"
#include "tests/model/file_test_support.h"

namespace norvane::model::testing {
namespace {

using sim::RecordField;
using testing_files::TempFolder;
using testing_files::WriteBytes;

const char kIrregular[] = "IRREGULAR RESPONSE RECEIVED";
const char kFileDialog[] = "file open: COEFFICIENT FILE?(*.coef)|*.coef||";

std::string Download(const std::string& path) {
  return "click 1146\nfile " + path + "\n";
}

// `count` lines "0.1001", "0.1002" ... with the given line end.
std::string TextLines(int count, const char* lineEnd) {
  std::string text;
  for (int n = 1; n <= count; ++n) {
    char line[16];
    std::snprintf(line, sizeof line, "0.1%03d", n);
    text += line;
    text += lineEnd;
  }
  return text;
}

// The "20" commands of a table whose first `count` values come from
// TextLines ("0.1001" is sent as "+0.100", "0.1012" as "+0.101") and the
// others are bare codes.
std::vector<std::string> TableCommands(int count) {
  std::vector<std::string> commands;
  for (int k = 0; k < 42; ++k) {
    char command[32];
    std::snprintf(command, sizeof command, "20%04d", k);
    std::string text = command;
    if (k < count) text += k + 1 < 10 ? "+0.100" : "+0.10" + std::to_string((k + 1) / 10);
    commands.push_back(text);
  }
  return commands;
}

// A simulated unit refuses a bare code; here it answers them (from the
// `first`-th "20" on) as accepted, as a unit that takes them would.
void AcceptBareCodes(Bench& b, int first) {
  for (int n = first; n <= 42; ++n) {
    b.device->AddFault(sim::FaultRule{sim::FaultKind::kStatus, "20", n, "00"});
  }
}

bool HasLine(const std::vector<std::string>& transcript, const std::string& line) {
  for (const std::string& l : transcript) {
    if (l == line) return true;
  }
  return false;
}

// A coefficient text file goes in whole: any line end, lines of any length,
// any extension; after 42 accepted writes the table and where it came from
// are recorded for PREVIOUS.
TEST(DownloadUserTable, SendsTheFileAndRecordsIt) {
  const std::string longLine = "0.1001" + std::string(300, '7');
  const struct {
    const char* what;
    const char* name;
    std::string file;
    int lines;  // values from the file; the rest go as bare codes
  } cases[] = {
      {"42 CRLF lines", "table.coef", TextLines(42, "\r\n"), 42},
      {"42 CR-only lines", "table.coef", TextLines(42, "\r"), 42},
      {"a 306-character first line", "table.coef", longLine + "\n" + TextLines(42, "\n").substr(7),
       42},
      {"ten lines", "short.coef", TextLines(10, "\n"), 10},
      {"a text file named .rzf", "table.rzf", TextLines(42, "\n"), 42},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string path = folder.Path(c.name);
    WriteBytes(path, c.file);
    Bench b;
    b.Connect("6150");
    AcceptBareCodes(b, c.lines + 1);
    b.run.LastCoefficientFile = "earlier.rzf";
    b.run.LastCoefficientFileLayout = CoefficientFileLayout::kSetValueKeys;
    b.Queue(Download(path));
    b.RunWindow();

    EXPECT_EQ(b.Frames(), FramesOf(TableCommands(c.lines)));
    EXPECT_TRUE(b.Messages().empty());
    EXPECT_TRUE(HasLine(b.platform.Transcript(), kFileDialog + std::string(" -> ") + path));
    EXPECT_TRUE(HasLine(b.platform.Transcript(),
                        "progress end: USER LINEARISATION TABLE, completed 42 of 42"));
    EXPECT_TRUE(b.run.UserCoefficientsWritten);
    EXPECT_EQ(b.run.LastCoefficientFile, path);
    EXPECT_EQ(b.run.LastCoefficientFileLayout, CoefficientFileLayout::kTextFile);
    EXPECT_FALSE(b.run.SettingsWritten);
  }
}

// A download that does not end with 42 accepted writes sends nothing more,
// says why once, and leaves the record of the last complete download alone:
// PREVIOUS then repeats a table this unit really received.
TEST(DownloadUserTable, UnfinishedDownloadKeepsTheEarlierRecord) {
  const struct {
    const char* what;
    std::string script;  // before the click
    std::vector<const char*> faults;
    bool folderInsteadOfFile;
    std::size_t sent;     // frames of the file's values, in order
    std::size_t repeats;  // further tries of the last one
    std::vector<std::string> messages;
  } cases[] = {
      {"file that cannot be opened", "", {}, true, 0, 0, {"FAILED IN OPENING FILE"}},
      {"write refused at every try",
       "",
       {"status=03:20:7", "status=03:20:8", "status=03:20:9"},
       false,
       7,
       2,
       {kIrregular, "ERR(TEST)"}},
      {"cancelled at step 1", "cancel-at 1\n", {}, false, 0, 0, {"CANCELLED AT STEP 1 OF 42"}},
      {"cancelled at step 30", "cancel-at 30\n", {}, false, 29, 0, {"CANCELLED AT STEP 30 OF 42"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string path = folder.Path("table.coef");
    if (c.folderInsteadOfFile) {
      std::filesystem::create_directory(path);
    } else {
      WriteBytes(path, TextLines(42, "\r\n"));
    }
    Bench b;
    b.Connect("6150");
    for (const char* fault : c.faults) b.AddFault(fault);
    b.run.UserCoefficientsWritten = true;
    b.run.LastCoefficientFile = "earlier.coef";
    std::string script = c.script + Download(path);
    for (std::size_t i = 0; i < c.messages.size(); ++i) script += "answer ok\n";
    b.Queue(script);
    b.RunWindow();

    std::vector<std::string> frames = FramesOf(TableCommands(42));
    frames.resize(c.sent);
    if (c.repeats > 0) frames.insert(frames.end(), c.repeats, frames.back());
    EXPECT_EQ(b.Frames(), frames);
    EXPECT_EQ(b.Messages(), c.messages);
    EXPECT_TRUE(b.run.UserCoefficientsWritten);
    EXPECT_EQ(b.run.LastCoefficientFile, "earlier.coef");
  }
}

TEST(DownloadUserTable, CancelledFileDialogDoesNothing) {
  Bench b;
  b.Connect("6150");
  b.Queue("click 1146\nfile cancel\n");
  b.RunWindow();
  EXPECT_TRUE(b.Frames().empty());
  EXPECT_TRUE(b.Messages().empty());
  EXPECT_TRUE(HasLine(b.platform.Transcript(), kFileDialog + std::string(" -> cancel")));
  EXPECT_FALSE(b.run.UserCoefficientsWritten);
  EXPECT_EQ(b.run.LastCoefficientFile, "");
}

const char kConversionFile[] =
    "[MAGIC]\r\nnum=6323\r\n[6323]\r\n0000=1.5\r\n402=1\r\n5001=9\r\n6000=9\r\n9000=9\r\n"
    "912=1\r\n9236=-2.5\r\n";

// The 6123 window sends the file with the 0 % and 100 % points of the
// record; it sets no flag and leaves the messages to what went wrong.
TEST(DownloadConversionSet, SendsTheFileWithTheRecordsPoints) {
  TempFolder folder;
  const std::string path = folder.Path("set.coef");
  WriteBytes(path, kConversionFile);
  Bench b;
  b.Connect("6123", [](sim::Conditioner& unit) {
    unit.SetField(RecordField::kZeroPoint, "-0005000");
    unit.SetField(RecordField::kSpanPoint, "+0020000");
  });
  b.Queue(Download(path));
  b.RunWindow();

  const std::vector<std::string> frames = b.Frames();
  ASSERT_EQ(frames.size(), 61u);
  const struct {
    std::size_t step;
    const char* command;
  } expected[] = {
      {1, "200000+1.500000000e+00"},
      {2, "200001+0.000000000e+00"},
      {10, "204021"},
      {11, "204120"},
      {27, "205001+1.000000000e-03"},
      {28, "206000-5.000000000e+03"},
      {33, "209000+2.000000000e+01"},
      {39, "209121"},
      {40, "209220"},
      {61, "209236-2.500000000e+00"},
  };
  for (const auto& e : expected) EXPECT_EQ(frames[e.step - 1], FrameOf(e.command)) << e.step;
  EXPECT_TRUE(b.Messages().empty());
  EXPECT_TRUE(HasLine(b.platform.Transcript(), kFileDialog + std::string(" -> ") + path));
  EXPECT_TRUE(HasLine(b.platform.Transcript(),
                      "progress end: CONVERSION COEFFICIENTS, completed 61 of 61"));
  EXPECT_FALSE(b.run.UserCoefficientsWritten);
  EXPECT_EQ(b.run.LastCoefficientFile, "");
}

TEST(DownloadConversionSet, EndsWithOneMessageForWhatWentWrong) {
  const struct {
    const char* what;
    std::string file;
    std::string script;  // before the click
    std::vector<const char*> faults;
    std::size_t frames;
    std::vector<std::string> messages;
  } cases[] = {
      {"file for the 6123",
       "[MAGIC]\r\nnum=6123\r\n[6123]\r\n0000=1.5\r\n",
       "",
       {},
       0,
       {"INCORRECT CONDITIONER TYPE NO."}},
      {"file without MAGIC",
       "[6323]\r\n0000=1.5\r\n",
       "",
       {},
       0,
       {"INCORRECT CONDITIONER TYPE NO."}},
      {"file without [6323]",
       "[MAGIC]\r\nnum=6323\r\n",
       "",
       {},
       0,
       {"NO SECTION [6323] IN THE COEFFICIENT FILE"}},
      {"cancelled at step 5",
       kConversionFile,
       "cancel-at 5\n",
       {},
       4,
       {"CANCELLED AT STEP 5 OF 61"}},
      // The exchange has said it all: no message of the download's own.
      {"refused at step 2",
       kConversionFile,
       "",
       {"status=03:20:2", "status=03:20:3", "status=03:20:4"},
       4,
       {kIrregular}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string path = folder.Path("set.coef");
    WriteBytes(path, c.file);
    Bench b;
    b.Connect("6123");
    for (const char* fault : c.faults) b.AddFault(fault);
    std::string script = c.script + Download(path);
    for (std::size_t i = 0; i < c.messages.size(); ++i) script += "answer ok\n";
    b.Queue(script);
    b.RunWindow();

    EXPECT_EQ(b.Frames().size(), c.frames);
    EXPECT_EQ(b.Messages(), c.messages);
    EXPECT_FALSE(b.run.UserCoefficientsWritten);
  }
}

}  // namespace
}  // namespace norvane::model::testing
