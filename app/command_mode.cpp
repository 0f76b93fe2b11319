#include "app/command_mode.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "app/command_platform.h"
#include "app/command_workers.h"
#include "app/exit_status.h"
#include "app/port_probe.h"
#include "app/serial_adapters.h"
#include "app/simulation.h"
#include "app/unit_commands.h"
#include "link/device_link.h"
#include "link/port_problem.h"
#include "link/result_codes.h"

namespace norvane::app {

namespace {

void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t count = ::write(fd, text.data() + done, text.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      // The parent went away: stop between two exchanges as at a Ctrl-C,
      // so the unit still gets the end of programming mode.
      CommandPlatform::Interrupt();
      return;
    }
    done += static_cast<std::size_t>(count);
  }
}

// A worker whose parent is killed (even with SIGKILL) gets SIGHUP, which
// cancels like a Ctrl-C; one whose parent was gone before this call sees it
// at its first report.
void FollowParent() {
  ::prctl(PR_SET_PDEATHSIG, SIGHUP);
}

// Progress lines are drawn over each other on a terminal; the frame trace
// and JSON output want the lines left alone.
bool ShowsProgress(const ProgramOptions& options) {
  return !options.command.json && !options.command.trace && ::isatty(STDERR_FILENO) == 1;
}

// --- ports -------------------------------------------------------------------

struct ListedPort {
  std::string name;
  std::string device;
  std::string byId;
  std::string description;
};

// The ports on offer; `error` says why none can be when the port library
// cannot be loaded.
std::vector<ListedPort> ListPorts(const std::string& simulatedDevice,
                                  const std::string& simulatedModel, std::string& error) {
  std::vector<ListedPort> listed;
  if (!simulatedDevice.empty()) {
    listed.push_back({simulatedDevice, simulatedDevice, "", "simulated " + simulatedModel});
  }
  CommandPlatform platform;
  DeviceLink link(platform);
  const std::vector<SerialAdapter> adapters = FindSerialAdapters();
  PortProbe probe = LibraryPortProbe(link);
  bool libraryMissing = false;
  probe.opens = [&link, &libraryMissing](const std::string& name) {
    const int opened = link.OpenPort(name);
    libraryMissing = libraryMissing || opened == kResultPortLibraryMissing;
    if (opened != kResultOk) return false;
    link.ClosePort();
    return true;
  };
  const std::vector<std::string> names = ProbePorts(probe);
  // Without the port library no port could be opened, whatever is listed.
  if (libraryMissing) {
    error = link.PortLibraryError();
    return {};
  }
  for (const std::string& name : names) {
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
  std::string error;
  const std::vector<ListedPort> ports = ListPorts(simulatedDevice, options.simulateModel, error);
  if (!error.empty()) {
    err << "norvane: " << error << '\n';
    return kExitPortProblem;
  }
  if (options.command.json) {
    for (const ListedPort& port : ports) {
      nlohmann::json object{{"port", port.name}, {"device", port.device}};
      if (!port.byId.empty()) object["by_id"] = port.byId;
      if (!port.description.empty()) object["description"] = port.description;
      out << object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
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
    FollowParent();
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

// Two units read into one file (the same serial number in the name, say):
// the file holds one of them, so neither counts as read.
void RefuseSharedFiles(std::vector<UnitResult>& results) {
  for (std::size_t i = 0; i < results.size(); ++i) {
    for (std::size_t j = i + 1; j < results.size(); ++j) {
      if (results[i].file.empty() || results[i].file != results[j].file) continue;
      if (results[i].command != "read" || results[j].command != "read") continue;
      for (UnitResult* result : {&results[i], &results[j]}) {
        result->status = std::max(result->status, kExitFileProblem);
        result->error = results[i].port + " and " + results[j].port + " were both read into " +
                        results[i].file + "; it holds only one of them";
      }
    }
  }
}

int SeveralUnits(const ProgramOptions& options, std::ostream& out, std::ostream& err) {
  const std::string program = OwnProgramPath();
  std::vector<UnitResult> results =
      RunWorkers(options, program, ShowsProgress(options) ? &err : nullptr);
  RefuseSharedFiles(results);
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
