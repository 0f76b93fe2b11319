// The sample files of examples/ do what README.md says they do: the
// conversion coefficient file goes into a simulated 6323 whole, the
// coefficient text file into a simulated 6150, and the debug coefficient
// file fills all 64 fields.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "coef/coefficient_text_file.h"
#include "coef/conversion_download.h"
#include "coef/debug_coefficient_file.h"
#include "coef/linearisation_table.h"
#include "link/commands.h"
#include "link/device_link.h"
#include "link/result_codes.h"
#include "sim/pty_conditioner.h"
#include "tests/support/programmed_unit.h"
#include "ui/headless/headless_platform.h"

namespace norvane {
namespace {

// Paths are built from the NORVANE_EXAMPLES macro, so the tests read the sample files where they
// lie rather than copies.
std::string Example(const char* name) {
  return std::string(NORVANE_EXAMPLES) + "/" + name;
}

using ExampleFile = norvane::testing::ProgrammedUnitTest;

TEST_F(ExampleFile, ConversionCoefficientsGoIntoA6323) {
  Connect("6323");
  ui::OperationProgress progress(platform, kConversionDownloadOperation, kConversionDownloadSteps);
  // This uses the same 0 % point -5000 and 100 % point 20000 as the conversion download tests; 61
  // frames and no message mean every step was sent and taken.
  EXPECT_EQ(
      DownloadConversionCoefficients(link, Example("conversion_6323.coef"), -5000, 20000, progress),
      kResultOk);
  EXPECT_EQ(device->Transcript().ReceivedFrames().size(), 61u);
  EXPECT_TRUE(platform.Messages().empty());
}

TEST_F(ExampleFile, UserTableGoesIntoA6150) {
  Connect("6150");
  const std::optional<LinearisationTable> table =
      ReadCoefficientTextFile(Example("user_table.coef"));
  ASSERT_TRUE(table.has_value());
  // The first and last of the 42 values bound the table, so a file cut short would fail here
  // before anything is sent.
  EXPECT_EQ((*table)[0], "+0.000");
  EXPECT_EQ((*table)[41], "+1.000");
  ui::OperationProgress progress(platform, kLinearisationTableOperation, kLinearisationTableSteps);
  EXPECT_EQ(SendLinearisationTable(link, *table, progress), kResultOk);
  EXPECT_TRUE(platform.Messages().empty());
}

TEST(ExampleDebugFile, FillsAllSixtyFourFields) {
  const CoefficientValueList fields = ReadDebugCoefficientFile(Example("debug.coef"));
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Value fields are 16 characters, as in "+3.700000000e+00", and flag fields are one; a field
    // of any other length, empty included, names the index of CoefficientTable() that the sample
    // gets wrong.
    const std::size_t length = CoefficientTable()[i].kind == CoefficientKind::Flag ? 1 : 16;
    EXPECT_EQ(fields[i].size(), length) << i;
  }
}

}  // namespace
}  // namespace norvane
