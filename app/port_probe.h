#pragma once
// The ports offered at start-up: "COM1" to "COM9" in that order, each listed
// when it opens (exclusively, as an existing device) and closes again; then
// the USB and ACM serial adapters of a Linux machine as they are found, never
// opened: opening one raises DTR, which resets many boards, and an adapter is
// how a conditioner is usually connected to a laptop.

#include <functional>
#include <string>
#include <vector>

namespace norvane {
class DeviceLink;
}

namespace norvane::app {

struct PortProbe {
  // True when the port opens; it must be closed again before returning.
  std::function<bool(const std::string&)> opens;
  // The adapter devices, listed in the order given and never opened.
  std::function<std::vector<std::string>()> adapters;
};

std::vector<std::string> ProbePorts(const PortProbe& probe);

// Opens through the port library's own comOpen/comClose, so a numbered port is
// listed exactly when an action could open it; adapters from FindSerialAdapters().
PortProbe LibraryPortProbe(DeviceLink& link);

}  // namespace norvane::app
