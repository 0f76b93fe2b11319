#pragma once
// Where most tests of exchanges begin: a simulated conditioner on its own
// pseudo-terminal, the link's port open on it through libportlink.so with its
// default time-outs, and programming mode on.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "link/commands.h"
#include "link/device_link.h"
#include "link/result_codes.h"
#include "sim/faults.h"
#include "sim/pty_conditioner.h"
#include "ui/headless/headless_platform.h"

namespace norvane::testing {

// Starts a conditioner made from `config` (changed by `prepare` first, when
// given) into `device` and connects `link` to it. A step that fails is a
// fatal test failure: call it inside ASSERT_NO_FATAL_FAILURE.
inline void ConnectProgrammed(DeviceLink& link, std::unique_ptr<sim::PtyConditioner>& device,
                              const sim::ConditionerConfig& config,
                              const std::function<void(sim::Conditioner&)>& prepare = nullptr) {
  device = std::make_unique<sim::PtyConditioner>(config);
  if (prepare) device->WithConditioner([&](sim::Conditioner& unit) { prepare(unit); });
  ASSERT_EQ(device->Start(), 0);
  ASSERT_EQ(link.OpenPort(device->DevicePath()), kResultOk) << link.PortLibraryError();
  ASSERT_TRUE(link.SetDefaultTimeouts());
  ASSERT_EQ(StartProgramming(link), kResultOk);
}

// Adds a fault in its text form ("status=03:02", "hang-up:61:1"); a text that
// is no rule is a fatal test failure.
inline void AddFault(sim::PtyConditioner& device, const std::string& text) {
  sim::FaultRule rule;
  std::string error;
  ASSERT_TRUE(sim::ParseFaultRule(text, rule, error)) << error;
  device.AddFault(rule);
}

inline sim::ConditionerConfig ModelConfig(const std::string& model) {
  sim::ConditionerConfig config;
  config.modelNumber = model;
  return config;
}

// A test whose unit Connect starts: the link on a strict headless front end
// (every box needs its queued answer), the transcript empty after the
// connection, port and unit let go when the test ends.
class ProgrammedUnitTest : public ::testing::Test {
 protected:
  void Connect(const std::string& model) {
    ASSERT_NO_FATAL_FAILURE(ConnectProgrammed(link, device, ModelConfig(model)));
    device->Transcript().Clear();
  }
  void TearDown() override {
    link.ClosePort();
    if (device) device->Stop();
  }

  ui::HeadlessPlatform platform;
  DeviceLink link{platform};
  std::unique_ptr<sim::PtyConditioner> device;
};

}  // namespace norvane::testing
