// The conversion coefficient download against a simulated 6323: the 61 "20"
// frames in their order, byte for byte, from a small conversion coefficient
// file; the files it refuses with nothing sent; the stop at the first failed
// step; a cancel between two steps.

#include "coef/conversion_download.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "coef/coefficient_file_dialog.h"
#include "link/commands.h"
#include "link/device_link.h"
#include "link/result_codes.h"
#include "sim/faults.h"
#include "sim/pty_conditioner.h"
#include "tests/support/files.h"
#include "tests/support/frames.h"
#include "tests/support/programmed_unit.h"
#include "ui/headless/headless_platform.h"

namespace norvane {
namespace {

using norvane::testing::FrameOf;
using norvane::testing::TempFolder;
using norvane::testing::WriteBytes;

// Every kind of entry once: plain and exponent numbers, text that is no
// number ("abc" for "3000"), entries the download does not use ("4010",
// "4110", "9110", and "5001", "6000", "9000", which the configuration or a
// fixed value replace), a missing number ("9233") and a missing flag ("922").
const char kFile[] =
    "[MAGIC]\r\nnum=6323\r\n"
    "[6323]\r\n"
    "0000=1.5\r\n0001=0.25\r\n1000=-12.75\r\n2000=1234.5\r\n2001=-3.5e-04\r\n3000=abc\r\n"
    "3001=+2E+2\r\n4000=100\r\n4010=9\r\n402=1\r\n4030=0.1\r\n4031=-0.2\r\n4032=0.3\r\n"
    "4033=-0.4\r\n4034=0.5\r\n4035=-0.6\r\n4036=0.7\r\n4100=200\r\n4110=9\r\n412=0\r\n"
    "4130=1e-5\r\n4131=2e-5\r\n4132=3e-5\r\n4133=4e-5\r\n4134=5e-5\r\n4135=6e-5\r\n4136=7e-5\r\n"
    "5000=2.5\r\n5001=7.7\r\n6000=1\r\n7000=11\r\n7001=-11\r\n8000=22\r\n8001=-22\r\n9000=1\r\n"
    "9010=0.125\r\n902=2\r\n9030=1.1\r\n9031=1.2\r\n9032=1.3\r\n9033=1.4\r\n9034=1.5\r\n"
    "9035=1.6\r\n9036=1.7\r\n9100=300\r\n9110=9\r\n912=1\r\n9130=-2.1\r\n9131=-2.2\r\n"
    "9132=-2.3\r\n9133=-2.4\r\n9134=-2.5\r\n9135=-2.6\r\n9136=-2.7\r\n9200=400\r\n"
    "9210=0.375\r\n9230=3.1\r\n9231=3.2\r\n9232=3.3\r\n9234=3.5\r\n9235=3.6\r\n9236=3.7\r\n";

// What kFile sends with the 0 % point -5000 and the 100 % point 20000.
const std::vector<std::string> kCommands = {
    "200000+1.500000000e+00",  // 1
    "200001+2.500000000e-01",
    "201000-1.275000000e+01",
    "202000+1.234500000e+03",
    "202001-3.500000000e-04",
    "203000+0.000000000e+00",
    "203001+2.000000000e+02",
    "204000+1.000000000e+02",
    "204100+2.000000000e+02",
    "204021",  // 10
    "204120",
    "204030+1.000000000e-01",
    "204031-2.000000000e-01",  // 13
    "204032+3.000000000e-01",
    "204033-4.000000000e-01",
    "204034+5.000000000e-01",
    "204035-6.000000000e-01",
    "204036+7.000000000e-01",
    "204130+1.000000000e-05",
    "204131+2.000000000e-05",  // 20
    "204132+3.000000000e-05",
    "204133+4.000000000e-05",
    "204134+5.000000000e-05",
    "204135+6.000000000e-05",
    "204136+7.000000000e-05",
    "205000+2.500000000e+00",
    "205001+1.000000000e-03",
    "206000-5.000000000e+03",
    "207000+1.100000000e+01",
    "207001-1.100000000e+01",  // 30
    "208000+2.200000000e+01",
    "208001-2.200000000e+01",
    "209000+2.000000000e+01",
    "209100+3.000000000e+02",
    "209200+4.000000000e+02",
    "209010+1.250000000e-01",
    "209210+3.750000000e-01",
    "209022",
    "209121",
    "209220",  // 40
    "209030+1.100000000e+00",
    "209031+1.200000000e+00",
    "209032+1.300000000e+00",
    "209033+1.400000000e+00",
    "209034+1.500000000e+00",
    "209035+1.600000000e+00",
    "209036+1.700000000e+00",
    "209130-2.100000000e+00",
    "209131-2.200000000e+00",
    "209132-2.300000000e+00",  // 50
    "209133-2.400000000e+00",
    "209134-2.500000000e+00",
    "209135-2.600000000e+00",
    "209136-2.700000000e+00",
    "209230+3.100000000e+00",
    "209231+3.200000000e+00",
    "209232+3.300000000e+00",
    "209233+0.000000000e+00",
    "209234+3.500000000e+00",
    "209235+3.600000000e+00",  // 60
    "209236+3.700000000e+00",
};

std::vector<std::string> FramesOf(const std::vector<std::string>& commands, std::size_t count) {
  std::vector<std::string> frames;
  for (std::size_t i = 0; i < count; ++i) frames.push_back(FrameOf(commands[i]));
  return frames;
}

// A 6323 in programming mode on its own pseudo-terminal.
class ConversionDownload : public norvane::testing::ProgrammedUnitTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Connect("6323"));
    path = folder.Path("set.coef");
    WriteBytes(path, kFile);
  }

  int Download(const std::string& file, int zeroPoint = -5000, int spanPoint = 20000) {
    ui::OperationProgress progress(platform, kConversionDownloadOperation,
                                   kConversionDownloadSteps);
    return DownloadConversionCoefficients(link, file, zeroPoint, spanPoint, progress);
  }
  void AddFault(const std::string& text) { norvane::testing::AddFault(*device, text); }
  std::vector<std::string> Frames() { return device->Transcript().ReceivedFrames(); }
  std::string LastTranscriptLine() const { return platform.Transcript().back(); }
  std::string StoredValue(int index) {
    return device->WithConditioner(
        [&](sim::Conditioner& unit) { return unit.Conversion().Value(index); });
  }

  TempFolder folder;
  std::string path;
};

TEST_F(ConversionDownload, SendsTheSixtyOneStepsInOrder) {
  EXPECT_EQ(Download(path), kResultOk);
  EXPECT_EQ(Frames(), FramesOf(kCommands, 61));
  EXPECT_TRUE(platform.Messages().empty());
  EXPECT_EQ(LastTranscriptLine(), "progress end: CONVERSION COEFFICIENTS, completed 61 of 61");
  // The unit took them: "9236" is the last of the set, flag "912" its row 46.
  EXPECT_EQ(StoredValue(63), "+3.700000000e+00");
  EXPECT_EQ(StoredValue(46), "1");
}

// "6000" takes the 0 % point as it is, "9000" the 100 % point in thousandths.
TEST_F(ConversionDownload, ZeroAndSpanPointsOfTheConfiguration) {
  const struct {
    int zero, span;
    const char* zeroCommand;
    const char* spanCommand;
  } cases[] = {
      {-5000, 20000, "206000-5.000000000e+03", "209000+2.000000000e+01"},
      {0, 0, "206000+0.000000000e+00", "209000+0.000000000e+00"},
      {1500, -750, "206000+1.500000000e+03", "209000-7.500000000e-01"},
  };
  for (const auto& c : cases) {
    device->Transcript().Clear();
    platform.Queue("cancel-at 34");  // "9000" is step 33: the rest is of no interest here
    EXPECT_EQ(Download(path, c.zero, c.span), kResultCancelled);
    const std::vector<std::string> frames = Frames();
    ASSERT_EQ(frames.size(), 33u);
    EXPECT_EQ(frames[27], FrameOf(c.zeroCommand)) << c.zero;
    EXPECT_EQ(frames[32], FrameOf(c.spanCommand)) << c.span;
  }
}

// Files the download refuses before it sends anything: an empty path, a file
// for another model or without "MAGIC" (the window says "INCORRECT
// CONDITIONER TYPE NO."), and a 6323 file without its coefficients, which
// would write zeros over the whole set.
TEST_F(ConversionDownload, RefusedFilesSendNothing) {
  const struct {
    const char* what;
    std::string file;
    int result;
  } cases[] = {
      {"another model", "[MAGIC]\r\nnum=6123\r\n[6123]\r\n0000=1.5\r\n", kResultOtherModelFile},
      {"the 6323 section under another number", "[MAGIC]\r\nnum=6123\r\n[6323]\r\n0000=1.5\r\n",
       kResultOtherModelFile},
      {"no MAGIC section", "[6323]\r\n0000=1.5\r\n402=1\r\n", kResultOtherModelFile},
      {"no num", "[MAGIC]\r\nmodel=6323\r\n[6323]\r\n0000=1.5\r\n", kResultOtherModelFile},
      {"not an INI file", "1.2345\n-0.5000\n", kResultOtherModelFile},
      {"no [6323] section", "[MAGIC]\r\nnum=6323\r\n", kResultNoCoefficientSection},
      {"[6323] with none of the coefficient keys", "[MAGIC]\r\nnum=6323\r\n[6323]\r\nnote=x\r\n",
       kResultNoCoefficientSection},
      {"the coefficients in another section",
       "[MAGIC]\r\nnum=6323\r\n[6123]\r\n0000=1.5\r\n402=1\r\n", kResultNoCoefficientSection},
  };
  for (const auto& c : cases) {
    WriteBytes(path, c.file);
    EXPECT_EQ(Download(path), c.result) << c.what;
  }
  EXPECT_EQ(Download(folder.Path("missing.coef")), kResultOtherModelFile);
  EXPECT_EQ(Download(""), kResultNoCoefficientFile);
  EXPECT_TRUE(Frames().empty());
  EXPECT_TRUE(platform.Messages().empty());
}

// One key of the section is enough: the others are sent as zero, the missing
// flags as "0".
TEST_F(ConversionDownload, SingleKeyMakesTheSectionUsable) {
  WriteBytes(path, "[magic]\nNUM=6323\n[6323]\n912=1\n");
  EXPECT_EQ(Download(path), kResultOk);
  const std::vector<std::string> frames = Frames();
  ASSERT_EQ(frames.size(), 61u);
  EXPECT_EQ(frames[0], FrameOf("200000+0.000000000e+00"));
  EXPECT_EQ(frames[9], FrameOf("204020"));
  EXPECT_EQ(frames[38], FrameOf("209121"));
  EXPECT_EQ(frames[60], FrameOf("209236+0.000000000e+00"));
}

// The first step that fails ends the download with its result: a refusal
// after the link's three tries, or a value the value text cannot carry,
// which is not sent at all.
TEST_F(ConversionDownload, StopsAtTheFirstFailedStep) {
  // "4031" (step 13) refused at each of the three tries.
  for (const char* fault : {"status=03:20:13", "status=03:20:14", "status=03:20:15"}) {
    AddFault(fault);
  }
  platform.Queue("answer ok");
  EXPECT_EQ(Download(path), kResultRefused);
  std::vector<std::string> expected = FramesOf(kCommands, 13);
  expected.insert(expected.end(), 2, expected.back());
  EXPECT_EQ(Frames(), expected);
  EXPECT_EQ(platform.Messages(), std::vector<std::string>{"IRREGULAR RESPONSE RECEIVED"});
  EXPECT_EQ(LastTranscriptLine(), "progress end: CONVERSION COEFFICIENTS, failed at step 13 of 61");

  device->ClearFaults();
  device->Transcript().Clear();
  std::string file = kFile;
  file.replace(file.find("2000=1234.5"), 11, "2000=1e200");
  WriteBytes(path, file);
  platform.Queue("answer ok");
  EXPECT_EQ(Download(path), kResultValueNotRepresentable);
  EXPECT_EQ(Frames(), FramesOf(kCommands, 3));
  EXPECT_EQ(platform.Messages().back(),
            "COEFFICIENT 2000: VALUE 1e200 IS OUT OF RANGE AND WAS NOT SENT.");
  EXPECT_EQ(LastTranscriptLine(), "progress end: CONVERSION COEFFICIENTS, failed at step 4 of 61");
}

// A cancel is seen between two steps: the steps before it stay sent, the
// one it falls on is not.
TEST_F(ConversionDownload, CancelBetweenTwoSteps) {
  for (const int cancelAt : {1, 28, 61}) {
    SCOPED_TRACE("cancel at " + std::to_string(cancelAt));
    device->Transcript().Clear();
    platform.Queue("cancel-at " + std::to_string(cancelAt));
    EXPECT_EQ(Download(path), kResultCancelled);
    EXPECT_EQ(Frames(), FramesOf(kCommands, static_cast<std::size_t>(cancelAt - 1)));
    EXPECT_EQ(LastTranscriptLine(), "progress end: CONVERSION COEFFICIENTS, cancelled at step " +
                                        std::to_string(cancelAt) + " of 61");
  }
  EXPECT_TRUE(platform.Messages().empty());
}

TEST(CoefficientFileDialog, OptionsOfOpenAndSave) {
  for (const bool save : {false, true}) {
    const ui::FileDialogOptions options = CoefficientFileDialog(save);
    EXPECT_EQ(options.save, save);
    EXPECT_EQ(options.filter, "COEFFICIENT FILE?(*.coef)|*.coef||");
    EXPECT_EQ(options.defaultExtension, "coef");
    EXPECT_EQ(options.initialName, "*.coef");
    EXPECT_TRUE(options.hideReadOnly);
    EXPECT_TRUE(options.mustExist);
  }
}

}  // namespace
}  // namespace norvane
