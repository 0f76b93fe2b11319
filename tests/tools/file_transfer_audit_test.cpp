// The audit row of the file transfer: one for every run, whoever runs it,
// naming the files that went in with their hashes, the unit as read back,
// and where a run stopped.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "model/config_file.h"
#include "model/sha256.h"
#include "tests/support/cancelling_progress.h"
#include "tests/support/files.h"
#include "tests/tools/production_bench.h"
#include "tools/file_transfer.h"
#include "tools/file_transfer_window.h"

namespace norvane::tools::testing {
namespace {

using norvane::testing::CancellingProgress;
using norvane::testing::ReadBytes;
using norvane::testing::TempFolder;
using norvane::testing::WriteBytes;

// Runs the transfer as the command line would, without a window.
model::OperationOutcome Transfer(ProductionBench& b, const FileTransferRequest& request,
                                 int cancelAt = 0) {
  CancellingProgress sink(cancelAt);
  ui::OperationProgress progress(sink, kFileTransferOperation, FileTransferSteps(request));
  return TransferFile(b.link, b.run, request, progress);
}

FileTransferRequest RequestFor(const std::string& path, const std::string& coefficientFile = "") {
  FileTransferRequest request;
  request.path = path;
  request.settings = ReadConfigurationFile(path);
  request.coefficientFile = coefficientFile;
  return request;
}

TEST(FileTransferAudit, EveryRunLeavesOneRow) {
  const TempFolder folder;
  const std::string coef = folder.Path("table.coef");
  WriteBytes(coef, CoefficientLines());
  const std::string line3 = ModelFixturePath("rz6121_line3.rzd");
  const std::string flow = ModelFixturePath("rz6150_flow.rzf");
  const std::string level = FixturePath("rz6350_level.rzd");
  const struct {
    const char* what;
    const char* unit;
    std::string path;
    std::string coefficientFile;
    int cancelAt;
    std::vector<std::string> files;  // as the row names them
    const char* result;
    const char* step;
    const char* model;  // the read-back's, or the file's when there is none
    const char* serial;
  } cases[] = {
      {"configuration file", "6121", line3, "", 0, {line3}, "ok", "", "6121-A01", "124001"},
      // A coefficient file named for a line without a table is not sent.
      {"coefficient file left over",
       "6121",
       line3,
       coef,
       0,
       {line3},
       "ok",
       "",
       "6121-A01",
       "124001"},
      {"its table from the coefficient file",
       "6350",
       level,
       coef,
       0,
       {level, coef},
       "ok",
       "",
       "6350-A01",
       "124001"},
      // The set value file brings its own table: one file.
      // Ended before the read-back: the model the unit gave in "60", no serial.
      {"cancelled in the table",
       "6150",
       flow,
       "",
       20,
       {flow},
       "cancelled",
       "20 of 52",
       "6150-A01",
       ""},
      // Nothing was written into the unit of another line, but the refusal
      // is on record, under the unit's own model.
      {"unit of another line",
       "6121",
       flow,
       "",
       0,
       {flow},
       "failed",
       "2 of 52 INCORRECT CONDITIONER TYPE NO.",
       "6121-A01",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProductionBench b(c.unit);
    b.run.StoredSettings.model = "6324-B02";  // the unit before: not this one
    b.run.StoredSettings.serialNumber = "999999";
    Transfer(b, RequestFor(c.path, c.coefficientFile), c.cancelAt);

    ASSERT_EQ(b.audit.rows.size(), 1u) << ::testing::PrintToString(b.audit.rows);
    const AuditRow& row = b.audit.rows[0];
    EXPECT_EQ(row.operation, "FILE TRANSFER");
    EXPECT_EQ(row.result, c.result);
    EXPECT_EQ(row.step, c.step);
    EXPECT_EQ(row.files, c.files);
    std::vector<std::string> hashes;
    for (const std::string& file : c.files) hashes.push_back(Sha256Hex(ReadBytes(file)));
    EXPECT_EQ(row.sha256, hashes);
    EXPECT_EQ(row.port, b.device->DevicePath());
    EXPECT_EQ(row.model, c.model);
    EXPECT_EQ(row.serial, c.serial);
  }
}

// The window runs the same transfer: one row, not one of its own besides.
TEST(FileTransferAudit, TheWindowsDownloadLeavesOneRow) {
  ProductionBench b("6121");
  FileTransferWindow window(b.link, b.run);
  const std::string path = ModelFixturePath("rz6121_line3.rzd");
  b.Run(window, "click 1157\nfile " + path + "\nclick 1158\n");
  ASSERT_EQ(b.audit.rows.size(), 1u) << ::testing::PrintToString(b.audit.rows);
  EXPECT_EQ(b.audit.rows[0].result, "ok");
  EXPECT_EQ(b.audit.rows[0].files, std::vector<std::string>{path});
}

}  // namespace
}  // namespace norvane::tools::testing
