// The coefficient download as one operation, as DOWNLOAD and the command
// line run it: what it returns for each way it ends, and the one audit row
// of every download that began.

#include "model/coefficient_download.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "coef/conversion_download.h"
#include "model/sha256.h"
#include "tests/model/config_window_fixture.h"
#include "tests/model/file_test_support.h"
#include "tests/support/cancelling_progress.h"

namespace norvane::model::testing {
namespace {

using norvane::testing::CancellingProgress;
using testing_files::TempFolder;
using testing_files::WriteBytes;

// 42 lines "0.1001", "0.1002" ...
std::string TableFile() {
  std::string text;
  for (int n = 1; n <= 42; ++n) {
    char line[16];
    std::snprintf(line, sizeof line, "0.1%03d\r\n", n);
    text += line;
  }
  return text;
}

const char kConversionFile[] = "[MAGIC]\r\nnum=6323\r\n[6323]\r\n0000=1.5\r\n402=1\r\n";

struct DownloadCase {
  const char* what;
  const char* model;
  std::string file;
  int cancelAt;  // 0: never
  std::vector<const char*> faults;
  int result;
  const char* text;  // what the window shows; nullptr: nothing
  const char* auditResult;
  const char* auditStep;
};

TEST(CoefficientDownload, EachDownloadThatBeganLeavesOneRowWithItsFileAndStep) {
  const std::vector<const char*> refuseSeventh = {"status=03:20:7", "status=03:20:8",
                                                  "status=03:20:9"};
  const std::vector<const char*> refuseSecond = {"status=03:20:2", "status=03:20:3",
                                                 "status=03:20:4"};
  const DownloadCase cases[] = {
      {"table written", "6150", TableFile(), 0, {}, kResultOk, nullptr, "ok", ""},
      {"table cancelled",
       "6150",
       TableFile(),
       5,
       {},
       kResultCancelled,
       "CANCELLED AT STEP 5 OF 42",
       "cancelled",
       "5 of 42"},
      {"table refused", "6150", TableFile(), 0, refuseSeventh, kResultRefused, "ERR(TEST)",
       "failed", "7 of 42 ERR(TEST)"},
      {"conversion written", "6123", kConversionFile, 0, {}, kResultOk, nullptr, "ok", ""},
      {"conversion cancelled",
       "6123",
       kConversionFile,
       61,
       {},
       kResultCancelled,
       "CANCELLED AT STEP 61 OF 61",
       "cancelled",
       "61 of 61"},
      // The exchange has said it all: the step has no text of its own.
      {"conversion refused", "6123", kConversionFile, 0, refuseSecond, kResultRefused, nullptr,
       "failed", "2 of 61"},
  };
  for (const DownloadCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string path = folder.Path("file.coef");
    WriteBytes(path, c.file);
    Bench b;
    b.Connect(c.model);
    for (const char* fault : c.faults) b.AddFault(fault);
    if (!c.faults.empty()) b.Queue("answer ok\n");  // the exchange's message
    CancellingProgress progress(c.cancelAt);
    const CoefficientDownloadResult result = DownloadCoefficientFile(b.link, b.run, path, progress);

    EXPECT_EQ(progress.begun, 1);
    EXPECT_EQ(result.outcome.result, c.result);
    EXPECT_EQ(OutcomeText(result.outcome, result.steps),
              c.text ? std::optional<std::string>(c.text) : std::nullopt);
    ASSERT_EQ(b.audit.rows.size(), 1u) << ::testing::PrintToString(b.audit.rows);
    const AuditRow& row = b.audit.rows[0];
    EXPECT_EQ(row.operation, std::string(c.model) == "6150" ? "USER LINEARISATION TABLE"
                                                            : "CONVERSION COEFFICIENTS");
    EXPECT_EQ(row.result, c.auditResult);
    EXPECT_EQ(row.step, c.auditStep);
    EXPECT_EQ(row.files, std::vector<std::string>{path});
    EXPECT_EQ(row.sha256, std::vector<std::string>{Sha256Hex(c.file)});
    EXPECT_EQ(row.port, b.device->DevicePath());
    EXPECT_EQ(row.model, std::string(c.model) + "-A01");
    EXPECT_EQ(row.serial, "124001");
  }
}

// A file refused before anything is sent begins no progress and leaves no
// row; neither does a unit without a coefficient download.
TEST(CoefficientDownload, RefusedBeforeItBeginsSendsNothingAndLeavesNoRow) {
  const struct {
    const char* what;
    const char* model;
    const char* file;  // nullptr: no file at that path
    int result;
    const char* text;
  } cases[] = {
      {"table file missing", "6150", nullptr, kResultFileNotOpened, "FAILED IN OPENING FILE"},
      {"conversion file of the 6123", "6123", "[MAGIC]\r\nnum=6123\r\n[6123]\r\n0000=1\r\n",
       kResultOtherModelFile, "INCORRECT CONDITIONER TYPE NO."},
      {"conversion file without its section", "6123", "[MAGIC]\r\nnum=6323\r\n",
       kResultNoCoefficientSection, "NO SECTION [6323] IN THE COEFFICIENT FILE"},
      {"a 6121", "6121", kConversionFile, kResultOtherFamily, "INCORRECT CONDITIONER TYPE NO."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string path = folder.Path("file.coef");
    if (c.file) WriteBytes(path, c.file);
    Bench b;
    b.Connect(c.model);
    CancellingProgress progress;
    const CoefficientDownloadResult result = DownloadCoefficientFile(b.link, b.run, path, progress);

    EXPECT_EQ(result.outcome.result, c.result);
    EXPECT_EQ(result.steps, 0);
    EXPECT_EQ(OutcomeText(result.outcome, result.steps), std::optional<std::string>(c.text));
    EXPECT_TRUE(b.Frames().empty());
    EXPECT_EQ(progress.begun, 0);
    EXPECT_TRUE(b.audit.rows.empty()) << ::testing::PrintToString(b.audit.rows);
  }
}

}  // namespace
}  // namespace norvane::model::testing
