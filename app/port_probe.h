#pragma once
// The ports offered in the main window: "COM1" to "COM9" in that order, each
// listed when it opens (exclusively, as an existing device) and closes again;
// then the USB and ACM serial adapters of a Linux machine as they are found,
// never opened: opening one raises DTR, which resets many boards, and an
// adapter is how a conditioner is usually connected to a laptop.

#include <functional>
#include <string>
#include <vector>

#include "app/serial_adapters.h"

namespace norvane {
class DeviceLink;
}

namespace norvane::app {

struct PortProbe {
  // True when the port opens; it must be closed again before returning.
  std::function<bool(const std::string&)> opens;
  // The adapter devices, listed in the order given and never opened.
  std::function<std::vector<SerialAdapter>()> adapters;
};

// A port as the main window offers it: the name the program opens, and what
// the list shows for it.
struct PortEntry {
  std::string name;   // "COM1", "/dev/ttyUSB0": what START opens, RunState::PortList
  std::string label;  // "COM1 (/dev/ttyS0)", "/dev/ttyUSB0 — FTDI FT232R USB UART A5069RR4"
};

// A numbered port shows the device it stands for; any other name shows its
// description after it, when there is one.
std::string PortLabel(const std::string& name, const std::string& description = "");

// The ports the probe finds, in its order, with their labels.
std::vector<PortEntry> ProbePortEntries(const PortProbe& probe);
// Their names only.
std::vector<std::string> ProbePorts(const PortProbe& probe);

// Opens through the port library's own comOpen/comClose, so a numbered port is
// listed exactly when an action could open it; adapters from FindSerialAdapters().
PortProbe LibraryPortProbe(DeviceLink& link);

}  // namespace norvane::app
