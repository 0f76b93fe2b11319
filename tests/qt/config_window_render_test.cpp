// The five configuration windows in the Qt front end: every declared control
// is built and shown as a new unit's record says, and every caption fits.

#include <gtest/gtest.h>

#include <QApplication>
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

// Every configuration window opens with its status line below the declared
// controls, in sight, naming the unit.
TEST(ConfigWindowsInQt, StatusLineIsShownBelowTheDeclaredControls) {
  for (const ModelLine& line : ModelLines()) {
    SCOPED_TRACE(line.title);
    RunState run = FactoryState(line);
    ui::QuietPlatform platform;
    DeviceLink link(platform);
    link.PortName = "/dev/ttyUSB0";
    ConfigWindow window(run, link, line);
    ui::QtDialog dialog(window, platform);
    dialog.Initialize();
    dialog.setAttribute(Qt::WA_DontShowOnScreen);
    dialog.show();
    QApplication::processEvents();

    const QWidget* strip = dialog.StatusLineWidget();
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(dialog.StatusLine().rfind(std::string(line.models[0]) + "-A01  serial ", 0), 0u)
        << dialog.StatusLine();
    EXPECT_NE(dialog.StatusLine().find("on /dev/ttyUSB0"), std::string::npos);
    EXPECT_GE(strip->geometry().top(), dialog.Client()->geometry().bottom());
    EXPECT_LE(strip->geometry().bottom(), dialog.rect().bottom());
    for (const ui::FormControl& control : dialog.Controls()) {
      if (control.widget->isHidden()) continue;
      const QRect place(control.widget->mapTo(&dialog, QPoint(0, 0)), control.widget->size());
      EXPECT_LE(place.bottom(), strip->geometry().top()) << control.decl.caption;
    }
    dialog.hide();
  }
}

}  // namespace
}  // namespace norvane::model
