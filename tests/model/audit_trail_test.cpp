// The audit record: its hash, its CSV rows, the file that parallel processes
// append to, where it lives, and how an operation's end becomes a row.

#include "model/audit_trail.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "link/result_codes.h"
#include "model/run_state.h"
#include "model/sha256.h"
#include "tests/support/files.h"
#include "tests/support/recording_audit.h"
#include "tests/support/scoped_environment.h"

namespace norvane {
namespace {

using testing::ReadBytes;
using testing::RecordingAudit;
using testing::ScopedCurrentFolder;
using testing::ScopedVariable;
using testing::TempFolder;
using testing::WriteBytes;

// The fields of one CSV line (without its line end) as RFC 4180 reads them;
// nothing when the line is not well formed.
std::optional<std::vector<std::string>> ParseCsvLine(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c != '"') {
        fields.back() += c;
      } else if (i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else {
        quoted = false;
        if (i + 1 < line.size() && line[i + 1] != ',') return std::nullopt;
      }
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c == '"' && fields.back().empty()) {
      quoted = true;
    } else if (c == '"' || c == '\r' || c == '\n') {
      return std::nullopt;
    } else {
      fields.back() += c;
    }
  }
  if (quoted) return std::nullopt;
  return fields;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every name in a folder, sorted: shows temporaries left behind.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string HeaderLine() {
  const std::string header = AuditCsvHeader();
  return header.substr(0, header.size() - 1);
}

// --- SHA-256 ---------------------------------------------------------------------

TEST(Sha256, KnownDigests) {
  const struct {
    const char* what;
    std::string bytes;
    const char* digest;
  } cases[] = {
      {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"two blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      // The length still fits the first block at 55 bytes, no longer at 56.
      {"55 a", std::string(55, 'a'),
       "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {"56 a", std::string(56, 'a'),
       "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {"64 a", std::string(64, 'a'),
       "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {"a million a", std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Sha256Hex(c.bytes), c.digest);
    // The same bytes in uneven pieces across the block boundaries.
    Sha256 pieces;
    for (std::size_t at = 0; at < c.bytes.size(); at += 37) pieces.Update(c.bytes.substr(at, 37));
    EXPECT_EQ(pieces.Hex(), c.digest);
  }
}

TEST(Sha256, OfAFileItsBytesOrNothingWhenItCannotBeRead) {
  TempFolder folder;
  // More than one read buffer, with bytes a text read would change.
  std::string bytes(200000, 'a');
  bytes[70000] = '\0';
  bytes[140000] = '\r';
  WriteBytes(folder.Path("file.coef"), bytes);
  EXPECT_EQ(FileSha256(folder.Path("file.coef")), Sha256Hex(bytes));
  EXPECT_EQ(FileSha256(folder.Path("missing.coef")), "");
  EXPECT_EQ(FileSha256(folder.Path("")), "");  // the folder itself
}

// --- Rows --------------------------------------------------------------------------

TEST(AuditCsv, HeaderNamesTheColumns) {
  EXPECT_EQ(AuditCsvHeader(), "time,host,port,model,serial,operation,file,sha256,result,step\n");
}

TEST(AuditCsv, FieldsAreQuotedOnlyWhenTheyMustBe) {
  const struct {
    const char* what;
    std::string text;
    std::string field;
  } cases[] = {
      {"plain", "CONFIG", "CONFIG"},
      {"empty", "", ""},
      {"blanks and slashes", "/home/line 3/a b.rzd", "/home/line 3/a b.rzd"},
      {"comma", "a,b.rzd", "\"a,b.rzd\""},
      {"quote", "say \"hi\".rzd", "\"say \"\"hi\"\".rzd\""},
      {"line feed", "a\nb", "\"a\nb\""},
      {"carriage return", "a\rb", "\"a\rb\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AuditRow row;
    row.operation = c.text;
    EXPECT_EQ(AuditCsvLine("T", "H", row), "T,H,,,," + c.field + ",,,,\n");
  }
}

TEST(AuditCsv, SeveralFilesAndTheirHashesShareTheirColumns) {
  AuditRow row;
  row.port = "/dev/ttyUSB0";
  row.model = "6150-A01";
  row.serial = "124001";
  row.operation = "FILE TRANSFER";
  row.files = {"/data/line 3.rzd", "/data/table,2.coef"};
  row.sha256 = {"aa", "bb"};
  row.result = "failed";
  row.step = "5 of 52 ERR(cmdTcType)";
  const std::string line = AuditCsvLine("2026-12-13T06:01:02Z", "bench-2", row);
  EXPECT_EQ(line,
            "2026-12-13T06:01:02Z,bench-2,/dev/ttyUSB0,6150-A01,124001,FILE TRANSFER,"
            "\"/data/line 3.rzd + /data/table,2.coef\",aa + bb,failed,5 of 52 ERR(cmdTcType)\n");
  const auto fields = ParseCsvLine(line.substr(0, line.size() - 1));
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->size(), 10u);
}

TEST(AuditCsv, OutcomeGivesResultAndStep) {
  const struct {
    model::OperationOutcome outcome;
    int steps;
    const char* result;
    const char* step;
  } cases[] = {
      {{}, 52, "ok", ""},
      {{kResultCancelled, 17, ""}, 42, "cancelled", "17 of 42"},
      {{kResultRefused, 5, "ERR(cmdTcType)"}, 52, "failed", "5 of 52 ERR(cmdTcType)"},
      {{kResultTimeout, 11, ""}, 12, "failed", "11 of 12"},
  };
  for (const auto& c : cases) {
    AuditRow row;
    row.step = "left from before";
    SetAuditOutcome(row, c.outcome, c.steps);
    EXPECT_EQ(row.result, c.result);
    EXPECT_EQ(row.step, c.step);
  }
}

// --- The file ------------------------------------------------------------------------

TEST(AuditFile, PrepareMakesFolderAndHeaderOnceAndLeavesNoTemporary) {
  TempFolder folder;
  const std::string path = folder.Path("state/norvane/audit.csv");
  AuditFile file(path);
  std::string error;
  ASSERT_TRUE(file.Prepare(error)) << error;
  EXPECT_EQ(ReadBytes(path), AuditCsvHeader());

  AuditRow row;
  row.operation = "CONFIG";
  ASSERT_TRUE(file.Record(row, error)) << error;
  const std::string written = ReadBytes(path);
  ASSERT_TRUE(file.Prepare(error)) << error;
  EXPECT_EQ(ReadBytes(path), written);  // an existing file is only appended to
  EXPECT_EQ(NamesIn(folder.Path("state/norvane")), std::vector<std::string>{"audit.csv"});
}

TEST(AuditFile, RecordMakesAMissingFileAndWritesTimeHostAndHashes) {
  TempFolder folder;
  WriteBytes(folder.Path("table.coef"), "0.1\n0.2\n");
  const std::string path = folder.Path("audit.csv");
  AuditFile file(path);
  AuditRow row;
  row.port = "/dev/ttyUSB0";
  row.operation = "USER LINEARISATION TABLE";
  row.files = {folder.Path("table.coef")};
  row.result = "ok";
  std::string error;
  ASSERT_TRUE(file.Record(row, error)) << error;

  const std::vector<std::string> lines = Lines(ReadBytes(path));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], HeaderLine());
  const auto fields = ParseCsvLine(lines[1]);
  ASSERT_TRUE(fields);
  ASSERT_EQ(fields->size(), 10u);
  EXPECT_TRUE(std::regex_match((*fields)[0], std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)")))
      << (*fields)[0];
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  EXPECT_EQ((*fields)[1], host);
  EXPECT_EQ((*fields)[2], "/dev/ttyUSB0");
  EXPECT_EQ((*fields)[6], folder.Path("table.coef"));
  EXPECT_EQ((*fields)[7], Sha256Hex("0.1\n0.2\n"));
  EXPECT_EQ((*fields)[8], "ok");
}

// A folder that cannot be made (its parent is a regular file: refused even
// to root) is a reason, not a crash or a silent loss.
TEST(AuditFile, UnwritablePlaceFailsWithItsReason) {
  TempFolder folder;
  WriteBytes(folder.Path("file"), "");
  const std::string path = folder.Path("file/norvane/audit.csv");
  AuditFile file(path);
  std::string error;
  EXPECT_FALSE(file.Prepare(error));
  EXPECT_NE(error.find(folder.Path("file/norvane")), std::string::npos) << error;

  error.clear();
  EXPECT_FALSE(file.Record(AuditRow{}, error));
  EXPECT_NE(error.find(folder.Path("file/norvane")), std::string::npos) << error;

  // The desktop tells standard error, in one line, and goes on.
  RunState run;
  run.Audit = &file;
  ::testing::internal::CaptureStderr();
  RecordAudit(run, AuditRow{});
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.rfind("norvane: audit: ", 0), 0u) << said;
  EXPECT_NE(said.find(folder.Path("file/norvane")), std::string::npos) << said;
  EXPECT_EQ(Lines(said).size(), 1u) << said;
}

constexpr int kChildren = 8;
constexpr int kRowsEach = 50;

// Starts kChildren processes that each append kRowsEach rows to `path`, all
// released at the same moment, and waits for them; false when one failed.
::testing::AssertionResult AppendAtOnce(const std::string& path) {
  int gate[2];
  if (::pipe(gate) != 0) return ::testing::AssertionFailure() << "pipe";
  std::vector<pid_t> children;
  for (int child = 0; child < kChildren; ++child) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(gate[1]);
      char byte;
      while (::read(gate[0], &byte, 1) < 0 && errno == EINTR) {
      }
      AuditFile file(path);
      bool ok = true;
      for (int n = 0; n < kRowsEach; ++n) {
        AuditRow row;
        row.port = "/dev/ttyUSB0";
        row.serial = std::to_string(child) + "-" + std::to_string(n);
        row.operation = "FILE TRANSFER";
        row.files = {"/data/a \"quoted\", name.rzd"};
        row.sha256 = {std::string(64, 'f')};
        row.result = "failed";
        row.step = "5 of 52 ERR(cmdTcType)";
        std::string error;
        ok = file.Record(row, error) && ok;
      }
      ::_exit(ok ? 0 : 1);
    }
    if (pid > 0) children.push_back(pid);
  }
  ::close(gate[0]);
  ::close(gate[1]);  // the children read the end of the pipe, all at once
  bool allOk = children.size() == kChildren;
  for (const pid_t pid : children) {
    int status = 0;
    allOk =
        ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && allOk;
  }
  if (!allOk) return ::testing::AssertionFailure() << "a child failed to append";
  return ::testing::AssertionSuccess();
}

// Processes that start at once on a file that does not exist yet: one of
// them makes it with its header; every row arrives whole, once. A few rounds,
// each on a fresh file, since a race may not show every time.
TEST(AuditFile, ParallelProcessesWriteTheHeaderOnceAndWholeRows) {
  constexpr int kRounds = 30;
  TempFolder folder;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string folderPath = folder.Path("state" + std::to_string(round) + "/norvane");
    const std::string path = folderPath + "/audit.csv";
    ASSERT_TRUE(AppendAtOnce(path));

    const std::vector<std::string> lines = Lines(ReadBytes(path));
    ASSERT_EQ(lines.size(), 1u + kChildren * kRowsEach);
    EXPECT_EQ(lines[0], HeaderLine());
    std::set<std::string> serials;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const auto fields = ParseCsvLine(lines[i]);
      ASSERT_TRUE(fields && fields->size() == 10u) << "line " << i + 1 << ": " << lines[i];
      ASSERT_EQ((*fields)[6], "/data/a \"quoted\", name.rzd") << "line " << i + 1;
      ASSERT_EQ((*fields)[9], "5 of 52 ERR(cmdTcType)") << "line " << i + 1;
      serials.insert((*fields)[4]);
    }
    EXPECT_EQ(serials.size(), static_cast<std::size_t>(kChildren * kRowsEach));
    EXPECT_EQ(NamesIn(folderPath), std::vector<std::string>{"audit.csv"});
  }
}

TEST(AuditFile, DefaultPathFollowsTheStateFolderRules) {
  const struct {
    const char* what;
    const char* stateHome;
    const char* home;
    const char* path;
  } cases[] = {
      {"XDG_STATE_HOME", "/srv/state", "/home/op", "/srv/state/norvane/audit.csv"},
      {"unset", nullptr, "/home/op", "/home/op/.local/state/norvane/audit.csv"},
      {"empty", "", "/home/op", "/home/op/.local/state/norvane/audit.csv"},
      {"relative: ignored", "state", "/home/op", "/home/op/.local/state/norvane/audit.csv"},
      {"no HOME either", nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ScopedVariable stateHome("XDG_STATE_HOME", c.stateHome);
    const ScopedVariable home("HOME", c.home);
    EXPECT_EQ(DefaultAuditPath(), c.path);
  }
}

// --- Recording ---------------------------------------------------------------------

TEST(RecordAudit, HashesTheRowsFilesAndDoesNothingWithoutATrail) {
  TempFolder folder;
  WriteBytes(folder.Path("a.rzd"), "module=6121\n");
  AuditRow row;
  row.operation = "FILE TRANSFER";
  row.files = {folder.Path("a.rzd"), folder.Path("missing.coef")};

  RunState run;
  ::testing::internal::CaptureStderr();
  RecordAudit(run, row);  // no trail: nothing to do, nothing said
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

  RecordingAudit audit;
  run.Audit = &audit;
  RecordAudit(run, row);
  ASSERT_EQ(audit.rows.size(), 1u);
  EXPECT_EQ(audit.rows[0].sha256, (std::vector<std::string>{Sha256Hex("module=6121\n"), ""}));
}

// A row names a file given relative to the program's folder by its whole
// path, so that it still names the file when the record is read elsewhere.
TEST(RecordAudit, NamesFilesByTheirWholePath) {
  TempFolder folder;
  WriteBytes(folder.Path("a.rzd"), "module=6121\n");
  ScopedCurrentFolder here(folder.Path(""));
  AuditRow row;
  row.files = {"a.rzd", "./sub/../b.coef"};
  RunState run;
  RecordingAudit audit;
  run.Audit = &audit;
  RecordAudit(run, row);
  ASSERT_EQ(audit.rows.size(), 1u);
  const std::string whole = std::filesystem::current_path().string();
  EXPECT_EQ(audit.rows[0].files, (std::vector<std::string>{whole + "/a.rzd", whole + "/b.coef"}));
  EXPECT_EQ(audit.rows[0].sha256[0], Sha256Hex("module=6121\n"));
}

}  // namespace
}  // namespace norvane
