#pragma once
// What START, DEBUG, FACTORY, TRANSFER and PREVIOUS do with the conditioner.
// Each opens the chosen port, runs its window modally (when one is
// registered; PREVIOUS has none) and closes the port again before it
// returns, whatever happened, so no port is held between actions.

#include <string>

#include "app/window_context.h"
#include "app/window_registry.h"
#include "ui/platform.h"

namespace norvane::app {

struct ActionContext {
  ui::Platform& platform;
  DeviceLink& link;
  RunState& state;
  const WindowRegistry& windows;
};

// What an action asks of the PREVIOUS button.
enum class PreviousButton { kUnchanged, kEnable, kDisable };

// Identify the conditioner ("91", "61"), open the configuration window of its
// family, end programming mode ("99"). PREVIOUS follows the written flags.
PreviousButton RunStart(ActionContext& context, const std::string& portName);
// The command debug window on the open port; no programming mode.
void RunDebug(ActionContext& context, const std::string& portName);
// "91", "61", the factory configuration window, "99".
void RunFactory(ActionContext& context, const std::string& portName);
// The file transfer window; PREVIOUS is enabled once it has written settings.
PreviousButton RunTransfer(ActionContext& context, const std::string& portName);
// PREVIOUS: the last written configuration into the unit now connected, with
// its progress and one message for the way it ended. Leaves the run state
// and the button as they are.
void RunPrevious(ActionContext& context, const std::string& portName);

}  // namespace norvane::app
