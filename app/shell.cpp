#include "app/shell.h"

#include <algorithm>

#include "app/start_up.h"

namespace norvane::app {

Shell::Shell(ui::Platform& platform, const WindowRegistry& windows, ShellOptions options)
    : platform_(platform),
      windows_(windows),
      options_(std::move(options)),
      link_(platform, options_.portLibraryFile) {}

bool Shell::StartUp() {
  guard_ = std::make_unique<InstanceGuard>(options_.instanceName);
  if (!guard_->Acquired()) {
    platform_.ShowMessage("ALREADY RUNNING", ui::MessageButtons::Ok, ui::MessageIcon::Stop);
    return false;
  }

  if (options_.audit) {
    audit_.emplace(options_.auditFile.empty() ? DefaultAuditPath() : options_.auditFile);
    state_.Audit = &*audit_;
  }
  state_.SettingsFilePath =
      options_.settingsFilePath.empty() ? SettingsFilePath() : options_.settingsFilePath;
  const PortProbe probe = options_.probe ? *options_.probe : LibraryPortProbe(link_);
  state_.PortList = ProbePorts(probe);
  if (!options_.extraPort.empty()) {
    std::erase(state_.PortList, options_.extraPort);
    state_.PortList.insert(state_.PortList.begin(), options_.extraPort);
  }

  main_ =
      std::make_unique<MainWindow>(WindowContext{link_, state_}, windows_, options_.serviceButtons);
  return true;
}

}  // namespace norvane::app
