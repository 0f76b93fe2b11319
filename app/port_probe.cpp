#include "app/port_probe.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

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
    std::vector<std::string> adapters = probe.adapters();
    std::sort(adapters.begin(), adapters.end());
    for (const std::string& adapter : adapters) {
      if (probe.opens(adapter)) ports.push_back(adapter);
    }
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
  probe.adapters = [] { return DeviceFolderAdapters(); };
  return probe;
}

std::vector<std::string> DeviceFolderAdapters(const std::string& folder) {
  std::vector<std::string> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    const std::string_view view(name);
    if (view.starts_with("ttyUSB") || view.starts_with("ttyACM")) {
      found.push_back(entry.path().string());
    }
  }
  return found;
}

}  // namespace norvane::app
