// The five configuration windows in the Qt front end: every declared control
// is built and shown as a new unit's record says, and every caption fits.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "link/device_link.h"
#include "link/settings_record.h"
#include "model/config_window.h"
#include "model/config_window_decl.h"
#include "model/model_line.h"
#include "model/run_state.h"
#include "sim/conditioner.h"
#include "ui/qt/clipped_captions.h"
#include "ui/qt/qt_dialog.h"
#include "ui/qt/window_renderer.h"

namespace norvane::model {
namespace {

// The record of a new unit of the line, as its "61" answer gives it.
RunState FactoryState(const ModelLine& line) {
  sim::ConditionerConfig config;
  config.modelNumber = line.models[0];
  const sim::Conditioner unit(config);
  RunState run;
  ParseSettings(unit.SettingsAnswer(), run.StoredSettings);
  return run;
}

TEST(ConfigWindowsInQt, EveryCaptionFits) {
  for (const ModelLine& line : ModelLines()) {
    SCOPED_TRACE(line.title);
    const std::vector<std::string> clipped = ui::ClippedCaptions(BuildConfigWindowDecl(line));
    EXPECT_TRUE(clipped.empty()) << ::testing::PrintToString(clipped);
  }
}

TEST(ConfigWindowsInQt, EveryDeclaredControlIsBuiltAndShownAsTheRecordSays) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const ModelLine& line : ModelLines()) {
    SCOPED_TRACE(line.title);
    RunState run = FactoryState(line);
    ui::QuietPlatform platform;
    DeviceLink link(platform);
    ConfigWindow window(run, link, line);
    const ui::WindowDecl& decl = window.Declaration();

    ui::QtDialog dialog(window, platform);
    dialog.Initialize();
    EXPECT_EQ(dialog.Controls().size(), decl.controls.size());
    for (const ui::ControlDecl& control : decl.controls) {
      if (control.id == ui::kNoId) continue;
      ASSERT_NE(dialog.ControlWidget(control.id), nullptr) << control.id;
      const bool hidden = (control.flags & ui::kHidden) != 0;
      EXPECT_EQ(dialog.IsVisible(control.id), !hidden) << control.id;
    }
    EXPECT_NE(dialog.CheckedRadio(1000, 1015), 0);
    EXPECT_EQ(dialog.Text(1035), "2");
    EXPECT_TRUE(platform.Messages().empty()) << ::testing::PrintToString(platform.Messages());

    const QString png = folder.filePath(QString::number(line.resourceId) + ".png");
    ASSERT_TRUE(ui::RenderWindow(window, png.toStdString()));
    EXPECT_GT(QFileInfo(png).size(), 0);
  }
}

}  // namespace
}  // namespace norvane::model
