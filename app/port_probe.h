#pragma once
// The ports offered at start-up: "COM1" to "COM9" in that order, each listed
// when it opens (exclusively, as an existing device) and closes again; then
// the USB and ACM serial adapters of a Linux machine that open, sorted,
// because that is how a conditioner is usually connected to a laptop.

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
  // Candidate adapter devices, in any order.
  std::function<std::vector<std::string>()> adapters;
};

std::vector<std::string> ProbePorts(const PortProbe& probe);

// Opens through the port library's own comOpen/comClose, so a port is listed
// exactly when an action could open it; adapters from DeviceFolderAdapters().
PortProbe LibraryPortProbe(DeviceLink& link);

// ttyUSB* and ttyACM* devices in `folder`, as full paths.
std::vector<std::string> DeviceFolderAdapters(const std::string& folder = "/dev");

}  // namespace norvane::app
