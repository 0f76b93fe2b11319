#pragma once
// What a window opened by the main window works with: the device link (with
// LastAnswer, PortName, CurrentModelNumber) and the run-wide state. Both live
// for the whole run; the window keeps references, never copies.

#include "link/device_link.h"
#include "model/run_state.h"

namespace norvane::app {

struct WindowContext {
  DeviceLink& link;
  RunState& state;
};

}  // namespace norvane::app
