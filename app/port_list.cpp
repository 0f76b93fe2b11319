#include "app/port_list.h"

#include <algorithm>
#include <utility>

namespace norvane::app {

PortFinder FindPortsWith(PortProbe probe, PortEntry first) {
  return [probe = std::move(probe), first = std::move(first)] {
    std::vector<PortEntry> ports = ProbePortEntries(probe);
    if (first.name.empty()) return ports;
    std::erase_if(ports, [&](const PortEntry& port) { return port.name == first.name; });
    ports.insert(ports.begin(), first);
    return ports;
  };
}

std::vector<PortEntry> EntriesFor(const std::vector<std::string>& names) {
  std::vector<PortEntry> ports;
  for (const std::string& name : names) ports.push_back({name, PortLabel(name)});
  return ports;
}

std::string PortNameFor(const std::vector<PortEntry>& ports, const std::string& text) {
  const auto found = std::find_if(ports.begin(), ports.end(),
                                  [&](const PortEntry& port) { return port.label == text; });
  return found != ports.end() ? found->name : text;
}

}  // namespace norvane::app
