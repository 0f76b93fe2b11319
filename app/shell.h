#pragma once
// One run of the program: the single-instance guard, the device link, the
// run-wide state and the main window, put together at start-up. The front end
// (desktop, scripted or a test) then runs MainWindow() modally.

#include <memory>
#include <optional>
#include <string>

#include "app/instance_guard.h"
#include "app/main_window.h"
#include "app/port_probe.h"
#include "app/window_registry.h"
#include "link/device_link.h"
#include "model/audit_trail.h"
#include "model/run_state.h"
#include "ui/platform.h"

namespace norvane::app {

struct ShellOptions {
  std::string instanceName = kInstanceName;
  bool serviceButtons = false;  // the command line ended with the service word
  // A port to list first and select, whether or not the probe finds it (the
  // simulated conditioner's device), and what the list says of it
  // ("simulated 6121").
  std::string extraPort;
  std::string extraPortDescription;
  // The probe of the ports; LibraryPortProbe when not given.
  std::optional<PortProbe> probe;
  std::string portLibraryFile = kPortLibraryFile;
  // Where the scale presets file is looked for; SettingsFilePath() when empty.
  std::string settingsFilePath;
  // The audit record of writes to units; DefaultAuditPath() when empty.
  // Tests turn it off or point it into a folder of their own.
  std::string auditFile;
  bool audit = true;
};

class Shell {
 public:
  Shell(ui::Platform& platform, const WindowRegistry& windows, ShellOptions options);
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  // Takes the single-instance name, fills the run-wide state and makes the
  // main window. False, after "ALREADY RUNNING", when another copy runs.
  bool StartUp();

  MainWindow& Main() { return *main_; }  // after StartUp() returned true
  DeviceLink& Link() { return link_; }
  RunState& State() { return state_; }

 private:
  ui::Platform& platform_;
  const WindowRegistry& windows_;
  ShellOptions options_;
  DeviceLink link_;
  std::optional<AuditFile> audit_;  // state_.Audit, when the audit is on
  RunState state_;
  std::unique_ptr<InstanceGuard> guard_;
  std::unique_ptr<MainWindow> main_;
};

}  // namespace norvane::app
