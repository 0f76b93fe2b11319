#pragma once
// A device link bound to the real port library, talking to a scripted
// conditioner on its own pseudo-terminal.

#include <gtest/gtest.h>

#include <memory>

#include "link/device_link.h"
#include "tests/link/recording_notifier.h"
#include "tests/link/scripted_conditioner.h"

namespace norvane::testing {

class LinkFixture : public ::testing::Test {
 protected:
  // Starts the conditioner with its script and opens the port to it.
  void Connect(ScriptedConditioner::Script script = ScriptedConditioner::AcceptEverything) {
    device = std::make_unique<ScriptedConditioner>(std::move(script));
    link.PortName = device->PortName();
    ASSERT_EQ(link.OpenPort(device->PortName()), 0) << link.PortLibraryError();
    ASSERT_TRUE(link.SetDefaultTimeouts());
  }

  void TearDown() override {
    link.ClosePort();
    device.reset();
  }

  std::vector<std::string> FramesSeen() const { return device->Frames(); }

  RecordingNotifier notifier;
  DeviceLink link{notifier};
  std::unique_ptr<ScriptedConditioner> device;
};

}  // namespace norvane::testing
