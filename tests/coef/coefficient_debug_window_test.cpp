// The coefficient debug window against a simulated conditioner: GET COEF
// fills the 64 edits with what "63" carried, SET sends an edit back ("20"),
// SAVE COEF and LOAD COEF keep the edits in a debug coefficient file; what
// crossed the line byte for byte and what the user saw.

#include "coef/coefficient_debug_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "link/device_link.h"
#include "sim/faults.h"
#include "sim/pty_conditioner.h"
#include "tests/support/files.h"
#include "tests/support/frames.h"
#include "tests/support/programmed_unit.h"
#include "ui/headless/headless_platform.h"
#include "ui/window_rules.h"

namespace norvane {
namespace {

using norvane::testing::FrameOf;
using norvane::testing::ReadBytes;
using norvane::testing::TempFolder;
using norvane::testing::WriteBytes;

const char kFilter[] = "COEFFICIENT FILE?(*.coef)|*.coef||";

class CoefficientDebugWindowTest : public norvane::testing::ProgrammedUnitTest {
 protected:
  // A window with `script`, then CANCEL; the 64 edits as they were before
  // CANCEL.
  std::vector<std::string> RunWindow(const std::string& script) {
    std::vector<std::string> edits;
    CoefficientDebugWindow window(link);
    platform.QueueScript(script);
    platform.QueueCall([&edits](ui::HeadlessDialog& dialog) {
      for (int row = 0; row < 64; ++row) edits.push_back(dialog.Text(1000 + 2 * row));
    });
    platform.QueueScript("click 2\n");
    platform.RunModal(window);
    return edits;
  }

  std::vector<std::string> Frames() { return device->Transcript().ReceivedFrames(); }
  std::vector<std::string> FileDialogs() const {
    std::vector<std::string> dialogs;
    for (const std::string& line : platform.Transcript()) {
      if (line.rfind("file ", 0) == 0) dialogs.push_back(line);
    }
    return dialogs;
  }
  std::vector<std::string> UnitValues() {
    return device->WithConditioner([](sim::Conditioner& unit) {
      std::vector<std::string> values;
      for (int i = 0; i < 64; ++i) values.push_back(unit.Conversion().Value(i));
      return values;
    });
  }

  TempFolder folder;
};

// GET COEF shows the values as sent; SET sends a field as it stands: a value
// text unchanged, a flag as typed, text that is no number as zero.
TEST_F(CoefficientDebugWindowTest, GetFillsTheEditsAndSetSendsOneBack) {
  ASSERT_NO_FATAL_FAILURE(Connect("6123"));
  device->WithConditioner([](sim::Conditioner& unit) {
    unit.Conversion().SetValue(11, "+1.234500000e+03");  // "4031"
    unit.Conversion().SetValue(9, "1");                  // "4020"
  });
  const std::vector<std::string> sent = UnitValues();
  const std::vector<std::string> edits = RunWindow(
      "click 1128\nclick 1023\nset 1112 1\nclick 1113\nset 1000 abc\nclick 1001\n"
      "set 1060 -0.5\nclick 1130\nclick 1129\n");
  std::vector<std::string> expected = sent;
  expected[56] = "1";
  expected[0] = "abc";
  expected[30] = "-0.5";
  EXPECT_EQ(edits, expected);
  EXPECT_EQ(edits[11], "+1.234500000e+03");
  EXPECT_EQ(edits[9], "1");
  EXPECT_EQ(Frames(), (std::vector<std::string>{
                          FrameOf("63"), FrameOf("204031+1.234500000e+03"), FrameOf("209221"),
                          FrameOf("200000+0.000000000e+00"), FrameOf("207000-5.000000000e-01")}));
  EXPECT_TRUE(platform.Messages().empty()) << ::testing::PrintToString(platform.Messages());
  EXPECT_EQ(UnitValues()[56], "1");
}

// SAVE COEF then LOAD COEF in a new window brings back every edit as it
// stood, the flags included; nothing is sent.
TEST_F(CoefficientDebugWindowTest, SavedEditsLoadAgain) {
  ASSERT_NO_FATAL_FAILURE(Connect("6123"));
  const std::string path = folder.Path("debug.coef");
  const std::vector<std::string> saved = RunWindow(
      "click 1128\nset 1072 7\nset 1002 12abc\nset 1126 \nclick 1131\nfile " + path + "\n");
  EXPECT_EQ(saved[36], "7");
  EXPECT_EQ(saved[1], "12abc");
  EXPECT_EQ(saved[63], "");
  EXPECT_TRUE(ReadBytes(path).starts_with("[@DEBUG]\r\n0000=" + saved[0] + "\r\n0001=12abc\r\n"));

  const std::vector<std::string> loaded = RunWindow("click 1132\nfile " + path + "\n");
  EXPECT_EQ(loaded, saved);
  EXPECT_EQ(Frames(), std::vector<std::string>{FrameOf("63")});
  EXPECT_EQ(FileDialogs(),
            (std::vector<std::string>{"file save: " + std::string(kFilter) + " -> " + path,
                                      "file open: " + std::string(kFilter) + " -> " + path}));
  EXPECT_TRUE(platform.Messages().empty());
}

// A file without "@DEBUG" empties every edit.
TEST_F(CoefficientDebugWindowTest, LoadOfAnotherFileEmptiesTheEdits) {
  ASSERT_NO_FATAL_FAILURE(Connect("6123"));
  const std::string path = folder.Path("other.coef");
  WriteBytes(path, "[MAGIC]\r\nnum=6323\r\n[6323]\r\n0000=1.5\r\n402=1\r\n");
  const std::vector<std::string> edits = RunWindow("click 1128\nclick 1132\nfile " + path + "\n");
  EXPECT_EQ(edits, std::vector<std::string>(64, ""));
}

TEST_F(CoefficientDebugWindowTest, FileThatCannotBeWrittenSaysSo) {
  ASSERT_NO_FATAL_FAILURE(Connect("6123"));
  const std::string path = folder.Path("missing/debug.coef");
  RunWindow("set 1000 1.5\nclick 1131\nfile " + path + "\nanswer ok\n");
  EXPECT_EQ(platform.Messages(), std::vector<std::string>{"FAILED IN SAVING FILE"});
  EXPECT_EQ(folder.Names(), std::vector<std::string>{});
  EXPECT_TRUE(Frames().empty());
}

// A refused "63": the exchange's message, "ERR(TEST)", the edits as they were.
TEST_F(CoefficientDebugWindowTest, RefusedGetLeavesTheEdits) {
  ASSERT_NO_FATAL_FAILURE(Connect("6123"));
  ASSERT_NO_FATAL_FAILURE(norvane::testing::AddFault(*device, "status=03:63"));
  const std::vector<std::string> edits =
      RunWindow("set 1000 typed\nclick 1128\nanswer ok\nanswer ok\n");
  EXPECT_EQ(edits[0], "typed");
  EXPECT_EQ(edits[1], "");
  EXPECT_EQ(platform.Messages(),
            (std::vector<std::string>{"IRREGULAR RESPONSE RECEIVED", "ERR(TEST)"}));
  EXPECT_EQ(Frames(), std::vector<std::string>(3, FrameOf("63")));
}

// A 6150 answers "63" with its table, 256 characters: the rows take what
// reaches them, the rest stays empty.
TEST_F(CoefficientDebugWindowTest, ShortAnswerFillsTheRowsItReaches) {
  ASSERT_NO_FATAL_FAILURE(Connect("6150"));
  const std::vector<std::string> edits = RunWindow("click 1128\n");
  const std::string table =
      device->WithConditioner([](sim::Conditioner& unit) { return unit.Table().Report(); });
  EXPECT_EQ(edits[0], "-1.000+0.000-0.9");
  EXPECT_EQ(edits[9], "+");  // the flag "4020" at 148: the sign of X13
  EXPECT_EQ(edits[16], table.substr(241));
  EXPECT_EQ(edits[16].size(), 11u);
  EXPECT_EQ(std::vector<std::string>(edits.begin() + 17, edits.end()),
            std::vector<std::string>(47, ""));
}

// The layout: rows in their columns, the one SET button off the pattern,
// narrow flag edits, the rows' descriptions as tooltips; no two controls
// overlap.
TEST(CoefficientDebugWindowDecl, RowsInTheirColumns) {
  const ui::WindowDecl decl = BuildCoefficientDebugWindowDecl();
  EXPECT_EQ(decl.title, "DIALOG");
  EXPECT_EQ(decl.width, 439);
  EXPECT_EQ(decl.height, 347);
  EXPECT_EQ(decl.controls.size(), 134u);
  const struct {
    int id;
    const char* caption;
    ui::Rect rect;
    const char* tooltip;
  } cases[] = {
      {1000, "", {12, 19, 57, 14}, ""},
      {1001, "0000", {71, 19, 37, 14}, "T/E CONVERSION INPUT GAIN"},
      {1018, "", {116, 47, 14, 14}, ""},  // "4020"
      {1019, "4020", {175, 47, 37, 14}, "T/E CONVERSION BANK0 sqrtflag"},
      {1060, "", {12, 231, 57, 14}, ""},  // "7000"
      {1130, "7000", {72, 231, 37, 14}, "E/T CONVERSION DOWNSIDE COEFFICIENTa"},
      {1061, nullptr, {}, nullptr},
      {1092, "", {222, 215, 15, 14}, ""},  // "9120"
      {1127, "9236", {387, 313, 37, 14}, "E/T CONVERSION BANK2 COEFFICIENTa6"},
      {1128, "GET COEF", {334, 55, 50, 14}, ""},
  };
  for (const auto& c : cases) {
    const int index = ui::FindControl(decl, c.id);
    if (c.caption == nullptr) {
      EXPECT_EQ(index, -1) << c.id;
      continue;
    }
    ASSERT_GE(index, 0) << c.id;
    const ui::ControlDecl& control = decl.controls[index];
    EXPECT_EQ(control.caption, c.caption) << c.id;
    EXPECT_EQ(
        std::vector<int>({control.rect.x, control.rect.y, control.rect.width, control.rect.height}),
        std::vector<int>({c.rect.x, c.rect.y, c.rect.width, c.rect.height}))
        << c.id;
    EXPECT_EQ(control.tooltip, c.tooltip) << c.id;
  }
  EXPECT_FALSE(decl.controls[ui::FindControl(decl, kIdBatchSet)].tooltip.empty());
  for (std::size_t i = 0; i < decl.controls.size(); ++i) {
    for (std::size_t j = i + 1; j < decl.controls.size(); ++j) {
      const ui::Rect& a = decl.controls[i].rect;
      const ui::Rect& b = decl.controls[j].rect;
      const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                         b.y + b.height <= a.y;
      EXPECT_TRUE(apart) << decl.controls[i].id << " and " << decl.controls[j].id;
    }
  }
}

}  // namespace
}  // namespace norvane
