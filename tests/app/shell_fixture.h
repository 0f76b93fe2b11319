#pragma once
// The shell against a simulated conditioner on its own pseudo-terminal: a
// strict headless front end, the device link bound to libportlink.so, fresh
// run-wide state, and windows registered by the test.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/window_registry.h"
#include "link/device_link.h"
#include "model/run_state.h"
#include "sim/pty_conditioner.h"
#include "tests/support/recording_audit.h"
#include "ui/declare.h"
#include "ui/headless/headless_platform.h"

namespace norvane::app::testing {

// A window that does its test's step when it opens and closes on Escape.
class StepWindow final : public ui::Window {
 public:
  using Step = std::function<void(WindowContext&, ui::Dialog&)>;
  StepWindow(WindowContext& context, std::string title, Step step)
      : context_(context), step_(std::move(step)) {
    decl_.title = std::move(title);
    decl_.width = 100;
    decl_.height = 40;
    decl_.controls = {ui::DefaultButton(ui::kIdOk, "OK", {10, 10, 50, 14})};
  }
  const ui::WindowDecl& Declaration() const override { return decl_; }
  void OnInit(ui::Dialog& dialog) override {
    if (step_) step_(context_, dialog);
  }

 private:
  WindowContext& context_;
  ui::WindowDecl decl_;
  Step step_;
};

class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(conditioner.Start(), 0);
    state.PortList = {conditioner.DevicePath()};
    state.Audit = &audit;
  }

  // Registers a window titled "WINDOW <key>" that runs `step` when it opens.
  void AddWindow(const std::string& key, StepWindow::Step step = {}) {
    windows.Add(key, [key, step](WindowContext& context) {
      return std::make_unique<StepWindow>(context, "WINDOW " + key, step);
    });
  }

  // Runs the main window with these script lines; the service buttons are shown.
  void Run(const std::string& script) {
    platform.QueueScript(script);
    MainWindow main(WindowContext{link, state}, windows, /*serviceButtons=*/true);
    platform.RunModal(main);
  }

  // The frames the conditioner received, as sent.
  std::vector<std::string> Frames() { return conditioner.Transcript().ReceivedFrames(); }
  // Their command codes only.
  std::vector<std::string> Codes() {
    std::vector<std::string> codes;
    for (const std::string& frame : Frames()) codes.push_back(frame.substr(0, 2));
    return codes;
  }

  // Whether the transcript has this line.
  bool Saw(const std::string& line) const {
    for (const std::string& seen : platform.Transcript()) {
      if (seen == line) return true;
    }
    return false;
  }

  // Whether the link's port is closed: a transfer on it is refused at once.
  bool PortClosed() { return link.TransmitAndReceive("607B90\r") == 6; }

  sim::PtyConditioner conditioner;
  ui::HeadlessPlatform platform;  // strict: every message box needs its answer
  DeviceLink link{platform};
  RunState state;
  norvane::testing::RecordingAudit audit;  // the rows of the writes
  WindowRegistry windows;
};

}  // namespace norvane::app::testing
