// Exchanges on the desktop front end run on the port thread while the window
// stays alive: the event loop keeps turning and the window repaints, the
// user's input is held off (no second START), the link's message boxes come
// after the wait, on top of their window, and an operation of many steps
// shows its progress window and stops at its Cancel.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/window_registry.h"
#include "coef/linearisation_table.h"
#include "link/commands.h"
#include "link/device_link.h"
#include "link/result_codes.h"
#include "model/config_file.h"
#include "model/config_window.h"
#include "model/run_state.h"
#include "sim/faults.h"
#include "sim/pty_conditioner.h"
#include "tests/support/frames.h"
#include "tests/support/programmed_unit.h"
#include "ui/qt/progress_window.h"
#include "ui/qt/qt_dialog.h"
#include "ui/qt/qt_platform.h"

namespace norvane::ui::testing {
namespace {

using norvane::testing::FrameOf;

using norvane::testing::AddFault;

// The modal QtDialog on top, if any.
QtDialog* TopDialog() {
  return dynamic_cast<QtDialog*>(QApplication::activeModalWidget());
}

QAbstractButton* Button(QtDialog& dialog, int id) {
  return static_cast<QAbstractButton*>(dialog.ControlWidget(id));
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// The main window against a simulated 6121 whose first "91" is answered only
// after two seconds. While START waits for it, a timer keeps firing, the
// window repaints, and neither a click on START nor Escape starts anything.
TEST(QtBackgroundExchange, WindowLivesOnWhileTheUnitIsSlowAndInputIsHeld) {
  sim::PtyConditioner device;
  ASSERT_EQ(device.Start(), 0);
  AddFault(device, "delay=2000:91:1");
  QtPlatform platform;
  DeviceLink link(platform);
  RunState state;
  state.PortList = {device.DevicePath()};
  const app::WindowRegistry windows;  // no configuration window: START goes on to "99"
  app::MainWindow main(app::WindowContext{link, state}, windows, false);

  int ticksWhileHeld = 0;
  bool triedAgain = false;
  bool exitClicked = false;
  PaintCounter paints;
  int paintsWhileHeld = 0;
  QTimer ticker;
  ticker.setInterval(10);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    QtDialog* top = TopDialog();
    if (top == nullptr) return;
    if (platform.InputHeld()) {
      ++ticksWhileHeld;
      top->update();  // something to repaint
      paintsWhileHeld = paints.paints;
      if (!triedAgain && ticksWhileHeld > 5) {
        triedAgain = true;
        QTest::mouseClick(Button(*top, app::kStartId), Qt::LeftButton);
        Button(*top, app::kStartId)->click();
        QTest::keyClick(top, Qt::Key_Escape);
      }
      return;
    }
    const std::vector<std::string> frames = device.Transcript().ReceivedFrames();
    if (!exitClicked && !frames.empty() && frames.back() == FrameOf("99") &&
        platform.BusyDepth() == 0) {
      exitClicked = true;
      Button(*top, app::kExitId)->click();
    }
  });
  ticker.start();
  QTimer::singleShot(0, [&] {
    QtDialog* top = TopDialog();
    ASSERT_NE(top, nullptr);
    top->installEventFilter(&paints);
    Button(*top, app::kStartId)->click();
  });

  QElapsedTimer clock;
  clock.start();
  platform.RunModal(main);

  EXPECT_TRUE(exitClicked);
  EXPECT_GE(clock.elapsed(), 2000) << "the delayed answer was waited for";
  // A 10 ms timer over a two-second wait: a frozen loop would give none.
  EXPECT_GT(ticksWhileHeld, 5);
  EXPECT_GT(paintsWhileHeld, 0);
  EXPECT_TRUE(triedAgain);
  const std::string access = std::string(sim::Conditioner::kFirstAccessCode);
  EXPECT_EQ(device.Transcript().ReceivedFrames(),
            (std::vector<std::string>{FrameOf("91" + access), FrameOf("61"), FrameOf("99")}))
      << "one START only";
  EXPECT_FALSE(platform.InputHeld());
}

// A "61" the unit refuses at every try: the link's box appears once the
// background waits are over, over the main window, with the input no longer
// held, and is answered through the seam.
TEST(QtBackgroundExchange, LinkMessageComesAfterTheWaitOnTopOfItsWindow) {
  sim::PtyConditioner device;
  ASSERT_EQ(device.Start(), 0);
  AddFault(device, "status=03:61");
  QtPlatform platform;
  DeviceLink link(platform);
  link.SetReopenPause(std::chrono::milliseconds(0));
  RunState state;
  state.PortList = {device.DevicePath()};
  const app::WindowRegistry windows;
  app::MainWindow main(app::WindowContext{link, state}, windows, false);

  struct Seen {
    std::string text;
    QWidget* owner;
    bool visible;
    bool held;
  };
  std::vector<Seen> seen;
  QWidget* mainDialog = nullptr;
  platform.SetMessageAnswerer([&](const QMessageBox& box) {
    seen.push_back(
        {box.text().toStdString(), box.parentWidget(), box.isVisible(), platform.InputHeld()});
    return QMessageBox::Ok;
  });
  // EXIT once START is over (a click while an exchange runs is not heard).
  QTimer exit;
  exit.setInterval(10);
  QObject::connect(&exit, &QTimer::timeout, [&] {
    if (!seen.empty() && platform.BusyDepth() == 0 && !platform.InputHeld()) {
      exit.stop();
      Button(*TopDialog(), app::kExitId)->click();
    }
  });
  exit.start();
  QTimer::singleShot(0, [&] {
    mainDialog = TopDialog();
    Button(*TopDialog(), app::kStartId)->click();
  });
  platform.RunModal(main);

  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "IRREGULAR RESPONSE RECEIVED");
  EXPECT_EQ(seen[0].owner, mainDialog);
  EXPECT_TRUE(seen[0].visible);
  EXPECT_FALSE(seen[0].held);
}

// A 6150 in programming mode on a line paced like a real 9600-baud one, its
// window on the desktop front end, and an .rzf file to open in it.
class TableBench {
 public:
  TableBench() {
    norvane::testing::ConnectProgrammed(link, device, norvane::testing::ModelConfig("6150"));
    device->SetPacing(true);
    EXPECT_EQ(RequestSettings(link), kResultOk);
    ParseSettings(link.LastAnswer, run.StoredSettings);
    device->Transcript().Clear();

    ConfigurationFileSettings file{"6150", "0", "B", "1", "0", "20000", "0", "0", "2", "0", "0"};
    EXPECT_TRUE(WriteConfigurationFile(path, file));
    EXPECT_TRUE(WriteLinearisationKeys(path, table));
    platform.SetFileAnswerer([this](const QFileDialog&) { return path; });
  }
  ~TableBench() { link.ClosePort(); }

  // Runs the 6150 window and FILE > OPEN in it.
  void OpenTheFile() {
    const std::unique_ptr<model::ConfigWindow> window = model::CreateConfigWindow(run, link, "50");
    QTimer::singleShot(0, [] {
      QtDialog* top = TopDialog();
      ASSERT_NE(top, nullptr);
      for (QAction* popup : top->MenuBar()->actions()) {
        if (popup->text() != "FILE") continue;
        for (QAction* item : popup->menu()->actions()) {
          if (item->text() == "OPEN") item->trigger();
        }
      }
    });
    platform.RunModal(*window);
  }

  std::unique_ptr<sim::PtyConditioner> device;
  QtPlatform platform;
  DeviceLink link{platform};
  RunState run;
  QTemporaryDir folder;
  const std::string path = folder.filePath("flow.rzf").toStdString();
  const LinearisationTable table = norvane::testing::SampleLinearisationTable();
};

// FILE > OPEN of an .rzf file in the 6150 window: the progress window is up
// while the 42 writes run (at once here: no delay), Cancel stops them before
// the next write, and one message says where.
TEST(QtBackgroundExchange, TableDownloadShowsItsProgressAndStopsAtCancel) {
  TableBench bench;
  QtPlatform& platform = bench.platform;
  platform.SetProgressDelay(std::chrono::milliseconds(0));

  std::vector<std::string> messages;
  platform.SetMessageAnswerer([&](const QMessageBox& box) {
    messages.push_back(box.text().toStdString());
    QTimer::singleShot(0, [] { QTest::keyClick(TopDialog(), Qt::Key_Escape); });
    return QMessageBox::Ok;
  });

  QString stepAtCancel;
  bool shown = false;
  QTimer watcher;
  watcher.setInterval(5);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    ProgressWindow* progress = platform.Progress();
    if (progress == nullptr || !progress->isVisible() || !stepAtCancel.isEmpty()) return;
    shown = true;
    EXPECT_EQ(QApplication::activeModalWidget(), progress);
    stepAtCancel = progress->StepText();
    QTest::mouseClick(progress->CancelButton(), Qt::LeftButton);
    EXPECT_TRUE(progress->CancelRequested());
  });
  watcher.start();

  bench.OpenTheFile();

  ASSERT_TRUE(shown) << "the progress window never came up";
  int step = 0;
  ASSERT_EQ(std::sscanf(stepAtCancel.toStdString().c_str(), "STEP %d OF 42", &step), 1)
      << stepAtCancel.toStdString();
  // The step running when Cancel was pressed still went through, the next
  // did not.
  EXPECT_LT(step, 42);
  EXPECT_EQ(messages,
            (std::vector<std::string>{"CANCELLED AT STEP " + std::to_string(step + 1) + " OF 42"}));
  EXPECT_EQ(bench.device->Transcript().ReceivedFrames(),
            norvane::testing::LinearisationFrames(bench.table, static_cast<std::size_t>(step)));
  EXPECT_EQ(platform.Progress(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(bench.run.UserCoefficientsWritten);
}

// The first write refused at every try: the link's box comes up before the
// progress window would, and stays on top while the user takes longer than
// the delay to answer it; the progress window never shows over it.
TEST(QtBackgroundExchange, ProgressWindowNeverCoversABoxOfItsOperation) {
  TableBench bench;
  for (const char* fault : {"status=03:20:1", "status=03:20:2", "status=03:20:3"}) {
    AddFault(*bench.device, fault);
  }
  QtPlatform& platform = bench.platform;
  // Longer than the three quick refusals take, shorter than the user reads.
  platform.SetProgressDelay(std::chrono::milliseconds(800));
  std::vector<std::string> messages;
  bool progressShown = false;
  platform.SetMessageAnswerer([&](const QMessageBox& box) {
    messages.push_back(box.text().toStdString());
    if (messages.size() == 1) QTest::qWait(1200);  // the user reads the first box
    progressShown |= platform.Progress() != nullptr && platform.Progress()->isVisible();
    if (messages.size() == 2) {
      QTimer::singleShot(0, [] { QTest::keyClick(TopDialog(), Qt::Key_Escape); });
    }
    return QMessageBox::Ok;
  });
  bench.OpenTheFile();

  EXPECT_EQ(messages, (std::vector<std::string>{"IRREGULAR RESPONSE RECEIVED", "ERR(TEST)"}));
  EXPECT_FALSE(progressShown);
  EXPECT_EQ(platform.Progress(), nullptr);
}

}  // namespace
}  // namespace norvane::ui::testing
