#include "app/port_probe.h"

#include "link/device_link.h"
#include "link/port_problem.h"
#include "link/result_codes.h"

namespace norvane::app {

namespace {
constexpr int kNumberedPorts = 9;  // "COM1" to "COM9"; higher numbers are never offered
}

std::string PortLabel(const std::string& name, const std::string& description) {
  if (!description.empty()) return name + " \u2014 " + description;
  const std::string device = PortDevicePath(name);
  if (!device.empty() && device != name) return name + " (" + device + ")";
  return name;
}

std::vector<PortEntry> ProbePortEntries(const PortProbe& probe) {
  std::vector<PortEntry> ports;
  for (int n = 1; n <= kNumberedPorts; ++n) {
    const std::string name = "COM" + std::to_string(n);
    if (probe.opens(name)) ports.push_back({name, PortLabel(name)});
  }
  if (probe.adapters) {
    for (const SerialAdapter& adapter : probe.adapters()) {
      ports.push_back({adapter.devicePath, PortLabel(adapter.devicePath, adapter.description)});
    }
  }
  return ports;
}

std::vector<std::string> ProbePorts(const PortProbe& probe) {
  std::vector<std::string> names;
  for (const PortEntry& port : ProbePortEntries(probe)) names.push_back(port.name);
  return names;
}

PortProbe LibraryPortProbe(DeviceLink& link) {
  PortProbe probe;
  probe.opens = [&link](const std::string& name) {
    if (link.OpenPort(name) != kResultOk) return false;
    link.ClosePort();
    return true;
  };
  probe.adapters = [] { return FindSerialAdapters(); };
  return probe;
}

}  // namespace norvane::app
