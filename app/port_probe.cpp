#include "app/port_probe.h"

#include "app/serial_adapters.h"
#include "link/device_link.h"
#include "link/result_codes.h"

namespace norvane::app {

namespace {
constexpr int kNumberedPorts = 9;  // "COM1" to "COM9"; higher numbers are never offered
}

std::vector<std::string> ProbePorts(const PortProbe& probe) {
  std::vector<std::string> ports;
  for (int n = 1; n <= kNumberedPorts; ++n) {
    const std::string name = "COM" + std::to_string(n);
    if (probe.opens(name)) ports.push_back(name);
  }
  if (probe.adapters) {
    for (const std::string& adapter : probe.adapters()) ports.push_back(adapter);
  }
  return ports;
}

PortProbe LibraryPortProbe(DeviceLink& link) {
  PortProbe probe;
  probe.opens = [&link](const std::string& name) {
    if (link.OpenPort(name) != kResultOk) return false;
    link.ClosePort();
    return true;
  };
  probe.adapters = [] {
    std::vector<std::string> paths;
    for (const SerialAdapter& adapter : FindSerialAdapters()) paths.push_back(adapter.devicePath);
    return paths;
  };
  return probe;
}

}  // namespace norvane::app
