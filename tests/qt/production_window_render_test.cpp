// The file transfer and the factory configuration window in the Qt front
// end: every caption fits, and the longest summary the transfer window shows
// (a set value & coefficient file) fits its label without a line broken.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QTemporaryDir>

#include "link/device_link.h"
#include "model/run_state.h"
#include "tools/factory_window.h"
#include "tools/file_summary.h"
#include "tools/file_transfer_window.h"
#include "ui/qt/clipped_captions.h"
#include "ui/qt/qt_dialog.h"
#include "ui/qt/window_renderer.h"

namespace norvane::tools {
namespace {

// The widest settings a summary can show, then a table of 21 rows.
std::string LongestSummary() {
  ConfigurationFileSettings settings;
  settings.module = "6350";
  settings.TC = "0";
  settings.ADC = "D";
  settings.outrange = "4";
  settings.T_m0 = "-0060000";
  settings.T_m100 = "+0060000";
  settings.burnout = "2";
  settings.PAUSE = "2";
  settings.PAUSEtime = "60";
  settings.user0data = "-2047";
  settings.userSdata = "-2047";
  LinearisationTable table;
  table.fill("-1.000");
  return FileSummary("level.rzd", settings) + CoefficientTableText(table);
}

// The transfer window as it looks with that summary shown.
class TransferWithSummary final : public ui::Window {
 public:
  explicit TransferWithSummary(FileTransferWindow& window) : window_(window) {}
  const ui::WindowDecl& Declaration() const override { return window_.Declaration(); }
  void OnInit(ui::Dialog& dialog) override { dialog.SetText(1160, LongestSummary()); }

 private:
  FileTransferWindow& window_;
};

TEST(ProductionWindowsInQt, EveryCaptionFits) {
  for (const ui::WindowDecl* decl :
       {&FileTransferWindowDeclaration(), &FactoryWindowDeclaration()}) {
    SCOPED_TRACE(decl->title);
    const std::vector<std::string> clipped = ui::ClippedCaptions(*decl);
    EXPECT_TRUE(clipped.empty()) << ::testing::PrintToString(clipped);
  }
}

TEST(ProductionWindowsInQt, LongestSummaryFitsItsLabel) {
  ui::QuietPlatform platform;
  DeviceLink link(platform);
  RunState run;
  FileTransferWindow transfer(link, run);
  TransferWithSummary shown(transfer);
  ui::QtDialog dialog(shown, platform);
  dialog.Initialize();

  auto* label = qobject_cast<QLabel*>(dialog.ControlWidget(1160));
  ASSERT_NE(label, nullptr);
  const QFontMetrics metrics(label->font());
  const QStringList lines = label->text().split(QLatin1Char('\n'));
  EXPECT_EQ(lines.size(), 34);  // ten settings lines, a blank, the header, 21 rows, the end
  for (QString line : lines) {
    line.remove(QLatin1Char('\r'));
    EXPECT_LE(metrics.horizontalAdvance(line), label->width()) << line.toStdString();
  }
  EXPECT_LE(metrics.lineSpacing() * (lines.size() - 1), label->height());

  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString png = folder.filePath("transfer.png");
  ASSERT_TRUE(ui::RenderWindow(shown, png.toStdString()));
  EXPECT_GT(QFileInfo(png).size(), 0);
}

TEST(ProductionWindowsInQt, FactoryWindowShowsTheRecord) {
  ui::QuietPlatform platform;
  DeviceLink link(platform);
  RunState run;
  run.StoredSettings.burnoutTime = "05";
  run.StoredSettings.daZero = "06554";
  FactoryWindow window(link, run);
  ui::QtDialog dialog(window, platform);
  dialog.Initialize();
  EXPECT_EQ(dialog.Text(1062), "5");
  EXPECT_EQ(dialog.Text(1068), "06554");
  EXPECT_FALSE(dialog.IsEnabled(1056));
  EXPECT_TRUE(platform.Messages().empty());
}

}  // namespace
}  // namespace norvane::tools
