#pragma once
// A configuration window against a simulated conditioner: the unit runs on its
// own pseudo-terminal, the link talks to it through libportlink.so, the record
// comes from its "61" answer, and the window runs modally on the headless
// front end (strict: every message box needs a queued answer).

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link/commands.h"
#include "link/crc16.h"
#include "link/device_link.h"
#include "link/result_codes.h"
#include "model/config_window.h"
#include "model/run_state.h"
#include "sim/faults.h"
#include "sim/pty_conditioner.h"
#include "tests/support/frames.h"
#include "tests/support/programmed_unit.h"
#include "tests/support/recording_audit.h"
#include "ui/headless/headless_platform.h"

namespace norvane::model::testing {

using norvane::testing::FrameOf;
using norvane::testing::FramesOf;

class Bench {
 public:
  Bench() { run.Audit = &audit; }
  Bench(const Bench&) = delete;
  Bench& operator=(const Bench&) = delete;
  ~Bench() {
    link.ClosePort();
    if (device) device->Stop();
  }

  // Starts a unit of `model` (changed by `prepare` first), enters programming
  // mode and reads its record as the shell's START does. The transcript then
  // starts empty.
  void Connect(const std::string& model,
               const std::function<void(sim::Conditioner&)>& prepare = nullptr) {
    sim::ConditionerConfig config = norvane::testing::ModelConfig(model);
    config.longCommandTime = std::chrono::milliseconds(20);
    ASSERT_NO_FATAL_FAILURE(norvane::testing::ConnectProgrammed(link, device, config, prepare));
    link.PortName = device->DevicePath();
    ReadRecord();
    device->Transcript().Clear();
  }

  void ReadRecord() {
    ASSERT_EQ(RequestSettings(link), kResultOk);
    ParseSettings(link.LastAnswer, run.StoredSettings);
  }

  // Faults in their text form, such as "status=03:02".
  void AddFault(const std::string& text) { norvane::testing::AddFault(*device, text); }

  // Runs the window of the record's family with the queued actions.
  int RunWindow() {
    window = CreateConfigWindow(run, link, run.StoredSettings.FamilyCode());
    EXPECT_NE(window, nullptr) << "no window for " << run.StoredSettings.model;
    if (!window) return -1;
    return platform.RunModal(*window);
  }

  void Queue(const std::string& script) { platform.QueueScript(script); }
  // A look at the window at this point of the queue.
  void Inspect(std::function<void(ui::HeadlessDialog&)> step) {
    platform.QueueCall(std::move(step));
  }

  std::vector<std::string> Frames() { return device->Transcript().ReceivedFrames(); }
  std::vector<std::string> Messages() const { return platform.Messages(); }
  std::string Field(sim::RecordField field) {
    return device->WithConditioner([&](sim::Conditioner& unit) { return unit.Field(field); });
  }

  ui::HeadlessPlatform platform;
  DeviceLink link{platform};
  RunState run;
  norvane::testing::RecordingAudit audit;  // the rows of the window's writes
  std::unique_ptr<sim::PtyConditioner> device;
  std::unique_ptr<ConfigWindow> window;
};

}  // namespace norvane::model::testing
