#include "app/shell.h"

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
  // The main window finds the ports when it opens and each time its list drops down.
  const PortProbe probe = options_.probe ? *options_.probe : LibraryPortProbe(link_);
  const PortEntry first{options_.extraPort,
                        PortLabel(options_.extraPort, options_.extraPortDescription)};
  main_ = std::make_unique<MainWindow>(WindowContext{link_, state_}, windows_,
                                       options_.serviceButtons, FindPortsWith(probe, first));
  return true;
}

}  // namespace norvane::app
