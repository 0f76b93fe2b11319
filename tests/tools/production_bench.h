#pragma once
// The file transfer and the factory window against a simulated conditioner
// on its own pseudo-terminal: the link's port open on it through
// libportlink.so (as the shell leaves it), fresh run state, a strict
// headless front end (every message box needs its queued answer), and what
// crossed the line.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link/device_link.h"
#include "link/result_codes.h"
#include "model/run_state.h"
#include "sim/faults.h"
#include "sim/pty_conditioner.h"
#include "tests/support/frames.h"
#include "tests/support/programmed_unit.h"
#include "tests/support/recording_audit.h"
#include "ui/headless/headless_platform.h"

namespace norvane::tools::testing {

using norvane::testing::FrameOf;
using norvane::testing::FramesOf;

inline std::string FixturePath(const std::string& name) {
  return std::string(NORVANE_TOOLS_FIXTURES) + "/" + name;
}
inline std::string ModelFixturePath(const std::string& name) {
  return std::string(NORVANE_MODEL_FIXTURES) + "/" + name;
}

// A coefficient text file of 42 values that differ: "-0.001" .. "-0.042",
// one a line.
inline std::string CoefficientLines() {
  std::string text;
  for (int n = 1; n <= 42; ++n) {
    char line[16];
    std::snprintf(line, sizeof line, "-0.%03d\r\n", n);
    text += line;
  }
  return text;
}

class ProductionBench {
 public:
  // A unit of `model` (changed by `prepare` first), the port open on it with
  // its default time-outs; programming mode stays off.
  explicit ProductionBench(const std::string& model,
                           const std::function<void(sim::Conditioner&)>& prepare = nullptr) {
    run.Audit = &audit;
    sim::ConditionerConfig config = norvane::testing::ModelConfig(model);
    config.longCommandTime = std::chrono::milliseconds(20);
    device = std::make_unique<sim::PtyConditioner>(config);
    if (prepare) device->WithConditioner([&](sim::Conditioner& unit) { prepare(unit); });
    EXPECT_EQ(device->Start(), 0);
    EXPECT_EQ(link.OpenPort(device->DevicePath()), kResultOk) << link.PortLibraryError();
    EXPECT_TRUE(link.SetDefaultTimeouts());
    link.PortName = device->DevicePath();
    // The pause before a reopened port gets its next try.
    link.SetReopenPause(std::chrono::milliseconds(5));
  }
  ~ProductionBench() {
    link.ClosePort();
    device->Stop();
  }
  ProductionBench(const ProductionBench&) = delete;
  ProductionBench& operator=(const ProductionBench&) = delete;

  // Faults in their text form, such as "status=03:02".
  void AddFault(const std::string& text) { norvane::testing::AddFault(*device, text); }

  // Runs `window` modally with these script lines.
  int Run(ui::Window& window, const std::string& script) {
    platform.QueueScript(script);
    return platform.RunModal(window);
  }

  std::vector<std::string> Frames() { return device->Transcript().ReceivedFrames(); }
  std::vector<std::string> Codes() {
    std::vector<std::string> codes;
    for (const std::string& frame : Frames()) codes.push_back(frame.substr(0, 2));
    return codes;
  }
  std::vector<std::string> Messages() const { return platform.Messages(); }
  bool Saw(const std::string& line) const {
    for (const std::string& seen : platform.Transcript()) {
      if (seen == line) return true;
    }
    return false;
  }
  std::string Field(sim::RecordField field) {
    return device->WithConditioner([&](sim::Conditioner& unit) { return unit.Field(field); });
  }
  bool Programming() {
    return device->WithConditioner([](sim::Conditioner& unit) { return unit.Programming(); });
  }

  ui::HeadlessPlatform platform;
  DeviceLink link{platform};
  RunState run;
  norvane::testing::RecordingAudit audit;  // the rows of the writes
  std::unique_ptr<sim::PtyConditioner> device;
};

}  // namespace norvane::tools::testing
