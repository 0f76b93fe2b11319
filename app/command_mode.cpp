#include "app/command_mode.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/command_platform.h"
#include "app/command_workers.h"
#include "app/exit_status.h"
#include "app/port_probe.h"
#include "app/serial_adapters.h"
#include "app/simulation.h"
#include "app/unit_commands.h"
#include "link/device_link.h"
#include "link/port_problem.h"

namespace norvane::app {

namespace {

void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t count = ::write(fd, text.data() + done, text.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;  // the parent went away: nobody to tell
    done += static_cast<std::size_t>(count);
  }
}

bool ShowsProgress(const ProgramOptions& options) {
  return !options.command.json && ::isatty(STDERR_FILENO) == 1;
}

// --- ports -------------------------------------------------------------------

struct ListedPort {
  std::string name;
  std::string device;
  std::string byId;
  std::string description;
};

std::vector<ListedPort> ListPorts(const std::string& simulatedDevice,
                                  const std::string& simulatedModel) {
  std::vector<ListedPort> listed;
  if (!simulatedDevice.empty()) {
    listed.push_back({simulatedDevice, simulatedDevice, "", "simulated " + simulatedModel});
  }
  CommandPlatform platform;
  DeviceLink link(platform);
  const std::vector<SerialAdapter> adapters = FindSerialAdapters();
  for (const std::string& name : ProbePorts(LibraryPortProbe(link))) {
    ListedPort port{name, PortDevicePath(name), "", ""};
    for (const SerialAdapter& adapter : adapters) {
      if (adapter.devicePath != port.device) continue;
      port.byId = adapter.byIdPath;
      port.description = adapter.description;
    }
    listed.push_back(port);
  }
  return listed;
}

int Ports(const ProgramOptions& options, const std::string& simulatedDevice, std::ostream& out,
          std::ostream& err) {
  const std::vector<ListedPort> ports = ListPorts(simulatedDevice, options.simulateModel);
  if (options.command.json) {
    for (const ListedPort& port : ports) {
      nlohmann::json object{{"port", port.name}, {"device", port.device}};
      if (!port.byId.empty()) object["by_id"] = port.byId;
      if (!port.description.empty()) object["description"] = port.description;
      out << object.dump() << '\n';
    }
    return kExitDone;
  }
  if (ports.empty()) err << "norvane: no serial port found\n";
  std::size_t width = 0;
  for (const ListedPort& port : ports) width = std::max(width, port.name.size());
  for (const ListedPort& port : ports) {
    std::string about = port.byId.empty() ? port.description : port.byId;
    if (about.empty() && port.device != port.name) about = port.device;
    out << port.name;
    if (!about.empty()) out << std::string(width - port.name.size() + 2, ' ') << about;
    out << '\n';
  }
  return kExitDone;
}

// --- one unit, several units ---------------------------------------------------

int OneUnit(const ProgramOptions& options, const std::string& port, std::ostream& out,
            std::ostream& err) {
  CommandPlatform platform;
  const int report = options.command.reportDescriptor;
  if (report >= 0) {
    platform.SetProgressDisplay([report](const std::string& name, int step, int steps) {
      WriteAll(report, ProgressReportLine(name, step, steps));
    });
  } else if (ShowsProgress(options)) {
    platform.SetProgressDisplay([&err, &port](const std::string& name, int step, int steps) {
      if (step == 0) {
        err << "\r\x1b[K" << std::flush;
      } else {
        err << "\r\x1b[K" << port << ": " << name << " step " << step << " of " << steps
            << std::flush;
      }
    });
  }
  const UnitResult result = RunUnitCommand(options, port, platform);
  if (report >= 0) {
    WriteAll(report, ResultReportLine(result));
    return result.status;
  }
  if (options.command.json) {
    out << ResultJson(result) << '\n';
  } else {
    out << ResultText(result);
  }
  err << ResultErrorText(result);
  return result.status;
}

int SeveralUnits(const ProgramOptions& options, std::ostream& out, std::ostream& err) {
  const std::string program = OwnProgramPath();
  std::vector<UnitResult> results =
      RunWorkers(options, program, ShowsProgress(options) ? &err : nullptr);
  int worst = kExitDone;
  for (UnitResult& result : results) {
    if (result.command.empty()) result.command = options.command.name;
    worst = std::max(worst, result.status);
    if (options.command.json) {
      out << ResultJson(result) << '\n';
    } else if (!result.settings.empty()) {
      out << "== " << result.port << " ==\n" << ResultText(result);
    }
    err << ResultErrorText(result);
  }
  if (!options.command.json) out << ResultTable(results);
  return worst;
}

}  // namespace

int RunCommandMode(const ProgramOptions& options, std::ostream& out, std::ostream& err) {
  // Workers inherit it, so --trace traces every port.
  if (options.command.trace) ::setenv("NORVANE_TRACE", "1", 1);
  CommandPlatform::CatchInterrupts();

  std::unique_ptr<sim::PtyConditioner> simulated;
  if (!options.simulateModel.empty()) {
    std::string error;
    simulated = StartSimulation(options.simulateModel, nullptr, error);
    if (!simulated) {
      err << "norvane: --simulate: " << error << '\n';
      return kExitPortProblem;
    }
  }
  const std::string simulatedDevice = simulated ? simulated->DevicePath() : std::string();

  if (options.command.command == Command::kPorts) {
    return Ports(options, simulatedDevice, out, err);
  }
  if (options.command.ports.size() > 1) return SeveralUnits(options, out, err);
  const std::string port = simulated ? simulatedDevice : options.command.ports.front();
  return OneUnit(options, port, out, err);
}

}  // namespace norvane::app
